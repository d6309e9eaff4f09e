#pragma once
#include <string>

namespace core {

// Shows what the platform has to tell the operator (a keying device that
// failed, no sound, coarse timing) on the bottom row: one line each time,
// the oldest notice first. A notice too long for the line is broken at a
// space and its rest shown the next time (the next key). While contacts
// wait to be stored, their notice comes back (with their number as it is
// then) the first time no other notice is left after one hid it.
void ShowPlatformNotices();
// A notice that holds no longer: dropped while it waits, and taken off the
// line (the row as it was before it) while the line shows it.
void WithdrawNotice(const std::string& text);

}  // namespace core
