#pragma once
namespace core {

// Shows what the platform has to tell the operator (a keying device that
// failed, no sound, coarse timing) on the bottom row, once each.
void ShowPlatformNotices();

}  // namespace core
