#pragma once
// One-line notices from the platform for the operator (a keying device that
// failed, timing that may be coarse, no sound device). Whoever owns the
// screen shows them; what is left is printed when the program ends.
#include <string>
#include <vector>

namespace platform {

void PostNotice(std::string text);
std::vector<std::string> TakeNotices();
bool HasNotices();
void ResetNotices();

}  // namespace platform
