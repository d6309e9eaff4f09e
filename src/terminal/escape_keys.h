#pragma once
// What a control sequence from the terminal means: a key in one of the
// forms terminals send (xterm and tmux, rxvt, the Linux console, xterm's
// modifyOtherKeys, the kitty keyboard protocol), or the terminal's answer
// to the keyboard query sent at start.
#include <optional>
#include <vector>

#include "terminal/pc_keys.h"

namespace terminal {

// A parsed CSI (ESC [) or SS3 (ESC O) sequence.
struct ControlSequence {
  static constexpr int MaxParameters = 8;
  static constexpr int MaxParts = 8;  // colon-separated parts of one parameter

  char introducer = '[';  // '[' or 'O'
  char marker = 0;        // private marker '<', '=', '>', '?' or 0
  char intermediate = 0;  // an intermediate byte (none of our keys has one)
  char final = 0;
  int count = 0;  // parameters present (an empty one counts)
  int parts[MaxParameters] = {};
  int values[MaxParameters][MaxParts] = {};
  bool present[MaxParameters][MaxParts] = {};

  // Part j of parameter i, or the fallback when it was left out.
  int Value(int i, int j = 0, int fallback = 0) const;
  bool Has(int i, int j = 0) const;
};

// An event of the Caps Lock key itself (kitty's key 57358).
enum class CapsLockKeyEvent { None, Press, Repeat, Release };

struct SequenceMeaning {
  enum class Kind { Unknown, Keys, KittyFlags, DeviceAttributes };
  Kind kind = Kind::Unknown;
  std::vector<PcKey> keys;       // may be empty: a key release, a modifier key alone
  std::optional<bool> capsLock;  // the lock state the sequence reports, if it does
  // The sequence is the Caps Lock key's own event. Its lock bit is the lock
  // as it was before the event, so it is told apart from the state other
  // keys report (caps_lock_keys.h).
  CapsLockKeyEvent capsLockKey = CapsLockKeyEvent::None;
  int kittyFlags = 0;
};

// altPrefixed: the sequence came after an extra Esc (rxvt's Alt form).
// kittyKeyboard: the kitty protocol is on, so a key without modifiers also
// says that Caps Lock is off.
SequenceMeaning MeaningOf(const ControlSequence& sequence, bool altPrefixed, bool kittyKeyboard);

}  // namespace terminal
