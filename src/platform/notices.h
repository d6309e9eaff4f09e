#pragma once
// One-line notices from the platform for the operator (a keying device that
// failed, timing that may be coarse, no sound device). Whoever owns the
// screen shows them; what is left is printed when the program ends.
#include <optional>
#include <string>
#include <vector>

namespace platform {

void PostNotice(std::string text);
std::vector<std::string> TakeNotices();
// The oldest notice waiting, taken alone.
std::optional<std::string> TakeFirstNotice();
bool HasNotices();
void ResetNotices();

}  // namespace platform
