#pragma once
namespace core {

// Shows what the platform has to tell the operator (a keying device that
// failed, no sound, coarse timing) on the bottom row, once each: the oldest
// waiting one, so several at start are read one after the other, a key apart.
void ShowPlatformNotices();

}  // namespace core
