#include "terminal/caps_lock_keys.h"

namespace terminal {

std::optional<CapsLockReport> CapsLockFromKeys::CapsLockKey(CapsLockKeyEvent event, bool bit) {
  if (bit) bitSeen_ = true;
  if (event == CapsLockKeyEvent::Release) {
    heldAfterOff_ = false;
    return std::nullopt;
  }
  if (event != CapsLockKeyEvent::Press || !bitSeen_) return std::nullopt;
  // Known before: the press turns it over. Not known (the key is the first
  // one pressed): the bit says which way it went.
  bool on = state_ ? !*state_ : bit;
  state_ = on;
  heldAfterOff_ = !on;
  return CapsLockReport{on, true};
}

std::optional<CapsLockReport> CapsLockFromKeys::OtherKey(bool bit) {
  if (bit) bitSeen_ = true;
  // Switched off but not yet let go: the lock bit is still on everywhere.
  if (heldAfterOff_ && bit) return std::nullopt;
  state_ = bit;
  return CapsLockReport{bit, false};
}

}  // namespace terminal
