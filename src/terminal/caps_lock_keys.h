#pragma once
// The Caps Lock state from the keys of a terminal with the kitty keyboard
// protocol (flag 8: every key is reported, the lock's own key too).
//
// On Linux the lock goes on when its key goes down and off only when the
// key comes up again. kitty 0.26 and foot 1.13 send, with every event, the
// lock as it was just before that event:
//
//   Caps press (lock off, goes on)      ESC [ 57358 u        bit clear
//   Caps release                        ESC [ 57358;65:3 u   bit set
//   Caps press (lock on, goes off       ESC [ 57358;65 u     bit set
//     when the key comes up)
//   Caps release                        ESC [ 57358;65:3 u   bit set
//   any other key                       the lock as it is
//
// So the press tells which way the lock goes. The lock is read thus:
//
//   Caps press, bit clear     on, switched on
//   Caps press, bit set       off, switched off: the transmitter drops at
//                             once; until the key comes up, other keys
//                             that still say "on" are not believed
//   Caps release, bit set     what its press said (nothing new)
//   Caps release, bit clear   off (a terminal that sends the lock as it is
//                             after the event, or one without the bit)
//   Caps repeat               nothing
//   other key                 its bit
//
// Some terminals speak the protocol but never set the bit: their Caps Lock
// key always comes with it clear. Until some event has carried the bit, a
// press with it clear therefore says nothing; its release (with the bit
// set) or a key typed while it is held tells. What the bytes cannot tell
// (a release whose press came before the program saw any key) is reported
// as not known: the transmitter drops, and the lock does not count as seen
// off.
#include <optional>

#include "terminal/escape_keys.h"

namespace terminal {

struct CapsLockReport {
  bool on = false;
  // The Caps Lock key has just switched the lock: a moment ago it was the
  // other way.
  bool switched = false;
  // False: the state cannot be told from the keys (on is false).
  bool known = true;
};

class CapsLockFromKeys {
 public:
  // An event of the Caps Lock key, with the lock bit it carried.
  std::optional<CapsLockReport> CapsLockKey(CapsLockKeyEvent event, bool bit);
  // The lock bit another key carried.
  std::optional<CapsLockReport> OtherKey(bool bit);

 private:
  bool bitSeen_ = false;
  // While the Caps Lock key is down: the bit its press carried, and whether
  // that press was reported (it is not while the bit has never been seen).
  std::optional<bool> heldPressBit_;
  bool pressReported_ = false;
};

}  // namespace terminal
