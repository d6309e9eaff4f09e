#pragma once
// The Caps Lock state from the keys of a terminal with the kitty keyboard
// protocol. Other keys carry the lock bit as the lock is. The Caps Lock
// key's own events do not: in kitty 0.26 and foot 1.13 its press and its
// release carry the bit both when it switches the lock on and when it
// switches it off (the lock lets go only at the release). So each press
// of the key turns the state over, and while the key is still held after
// switching off, other keys that say "on" are not believed.
//
//   unknown --other key--> bit of that key
//   unknown --Caps press with the bit--> on (switched)
//   state s --Caps press--> not s (switched); not s = off: held until release
//   held after off --other key saying on--> ignored
//
// Until some event has carried the lock bit the terminal may be one that
// never sets it; then the key's presses say nothing.
#include <optional>

#include "terminal/escape_keys.h"

namespace terminal {

struct CapsLockReport {
  bool on = false;
  // The Caps Lock key has just switched the lock: a moment ago it was the
  // other way.
  bool switched = false;
};

class CapsLockFromKeys {
 public:
  // An event of the Caps Lock key, with the lock bit it carried.
  std::optional<CapsLockReport> CapsLockKey(CapsLockKeyEvent event, bool bit);
  // The lock state another key reported.
  std::optional<CapsLockReport> OtherKey(bool bit);
  // The state as another source read it.
  void Known(bool on) { state_ = on; }

 private:
  std::optional<bool> state_;
  bool bitSeen_ = false;
  bool heldAfterOff_ = false;
};

}  // namespace terminal
