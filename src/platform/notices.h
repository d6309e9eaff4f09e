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
// The oldest notice alone, or nothing.
std::optional<std::string> TakeFirstNotice();
// Puts a notice back in front, to be taken next (the rest of one too long
// to be shown at once).
void ReturnNotice(std::string text);
// Drops every waiting notice of this text (it holds no longer).
void WithdrawNotice(const std::string& text);
bool HasNotices();
void ResetNotices();

}  // namespace platform
