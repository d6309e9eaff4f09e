#include "terminal/caps_lock_keys.h"

#include <utility>

namespace terminal {

std::optional<CapsLockReport> CapsLockFromKeys::CapsLockKey(CapsLockKeyEvent event, bool bit) {
  if (bit) bitSeen_ = true;
  switch (event) {
    case CapsLockKeyEvent::None:
    case CapsLockKeyEvent::Repeat:
      return std::nullopt;
    case CapsLockKeyEvent::Press:
      heldPressBit_ = bit;
      pressReported_ = bitSeen_;
      if (!bitSeen_) return std::nullopt;
      // Clear: the lock was off and goes on now. Set: it was on and goes
      // off when the key comes up; the transmitter need not wait for that.
      return CapsLockReport{!bit, true};
    case CapsLockKeyEvent::Release: {
      std::optional<bool> pressBit = std::exchange(heldPressBit_, std::nullopt);
      bool reported = std::exchange(pressReported_, false);
      if (!bit) return CapsLockReport{false, false};
      if (!pressBit) return CapsLockReport{false, false, false};
      if (reported) return std::nullopt;
      // The press came before the bit was first seen, so only now is it
      // clear that it switched the lock on.
      return CapsLockReport{!*pressBit, true};
    }
  }
  return std::nullopt;
}

std::optional<CapsLockReport> CapsLockFromKeys::OtherKey(bool bit) {
  if (bit) bitSeen_ = true;
  if (heldPressBit_ && bit) {
    // Switching off: the lock is still on until the key comes up.
    if (*heldPressBit_) return std::nullopt;
    // The held press, unreported so far, switched it on.
    if (!pressReported_) {
      pressReported_ = true;
      return CapsLockReport{true, true};
    }
  }
  return CapsLockReport{bit, false};
}

}  // namespace terminal
