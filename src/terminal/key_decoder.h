#pragma once
// Turns the bytes a terminal sends into PC key codes and Caps Lock
// observations. It has no clock of its own: every call says what time it
// is (in milliseconds), and the owner calls Timeout() when Deadline() has
// come, so that a lone Esc becomes the Esc key.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "terminal/caps_lock_keys.h"
#include "terminal/escape_keys.h"
#include "terminal/pc_keys.h"

namespace terminal {

struct InputEvent {
  enum class Kind { Key, CapsLock, KittyFlags, DeviceAttributes };
  Kind kind = Kind::Key;
  PcKey key{};              // Key
  bool capsLockOn = false;  // CapsLock
  // CapsLock: the Caps Lock key has just switched the lock, so it was the
  // other way a moment ago.
  bool capsLockSwitched = false;
  // CapsLock: false when the keys cannot tell the state (capsLockOn is false).
  bool capsLockKnown = true;
  int kittyFlags = 0;       // KittyFlags: the terminal answered the kitty query
};

class KeyDecoder {
 public:
  // How long an Esc (or the start of a sequence) waits for the next byte
  // before it counts as the key by itself.
  static constexpr int64_t EscapeTimeoutMs = 35;

  std::vector<InputEvent> Feed(std::string_view bytes, int64_t nowMs);
  std::vector<InputEvent> Timeout(int64_t nowMs);
  // When Timeout() has something to settle, or nothing when no input waits.
  std::optional<int64_t> Deadline() const;

  // With the kitty protocol on, keys also report that Caps Lock is off.
  void SetKittyKeyboard(bool on) { kittyKeyboard_ = on; }
  bool KittyKeyboard() const { return kittyKeyboard_; }

 private:
  //            ESC              [ or O                final byte
  //  Ground ---------> Escape -----------> Sequence ------------> Ground (key)
  //    |                 | ESC                 ^ [ or O
  //    |                 v                     |
  //    |             EscapeEscape -------------+   (rxvt: Alt + sequence)
  //    | byte >= 80h
  //    +-----------> Utf8 (continuation bytes) ---> Ground (character)
  //
  //  Sequence --[ right after ESC [--> LinuxFunction (ESC [ [ A..E = F1..F5)
  //  Any state but Ground: the timeout settles it (Esc, Alt-[, Alt-O, or drop).
  enum class State { Ground, Escape, EscapeEscape, Sequence, LinuxFunction, Utf8 };

  void Byte(uint8_t byte, std::vector<InputEvent>& out);
  void GroundByte(uint8_t byte, std::vector<InputEvent>& out);
  void EscapeByte(uint8_t byte, bool altPrefixed, std::vector<InputEvent>& out);
  void SequenceByte(uint8_t byte, std::vector<InputEvent>& out);
  void Utf8Byte(uint8_t byte, std::vector<InputEvent>& out);
  void StartSequence(char introducer, bool altPrefixed);
  void StartUtf8(uint8_t lead, bool altPrefixed);
  void FinishSequence(char final, std::vector<InputEvent>& out);
  void Settle(std::vector<InputEvent>& out);
  void EmitKey(std::optional<PcKey> key, std::vector<InputEvent>& out);
  void EmitEightBitForm(uint8_t byte, std::vector<InputEvent>& out);
  void EmitCapsLock(const SequenceMeaning& meaning, std::vector<InputEvent>& out);

  State state_ = State::Ground;
  int64_t lastByteMs_ = 0;
  bool kittyKeyboard_ = false;
  CapsLockFromKeys capsLock_;

  // The sequence being read.
  ControlSequence sequence_;
  bool altPrefixed_ = false;
  int sequenceBytes_ = 0;
  bool sequenceBroken_ = false;

  // The UTF-8 character being read.
  uint8_t utf8Lead_ = 0;
  char32_t utf8Value_ = 0;
  int utf8Missing_ = 0;
  int utf8Seen_ = 0;
  bool utf8Valid_ = false;
};

}  // namespace terminal
