#pragma once
// The PC keyboard as the logger reads it: a queue of key codes, where an
// ordinary key is its character code (1-255) and an extended key arrives as
// 0 followed by its scan code. The front-end fills the queue and keeps the
// Caps Lock bit of the BIOS keyboard flag byte.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

// Foreground side.
bool KeyPressed();
// Blocks until a key code is there. While blocked the foreground counts as
// idle (tests wait for that).
uint8_t ReadKey();
// Blocks until a key is there, without reading it.
void WaitForKey();
// Blocks until a key is there (true; the key is left unread) or until,
// after a batch of foreground events ran, wake() holds (false): for an
// editor that acts on what an event recorded without waiting for a key.
bool WaitForKeyOrWake(const std::function<bool()>& wake);
// The scan code of the extended key at the front of the queue, without
// reading it; 0 when the queue is empty or starts with an ordinary key.
uint8_t PeekExtendedKey();

// Front-end side. An extended key is queued as its pair at once.
void PushKey(uint8_t character);
void PushExtendedKey(uint8_t scanCode);
// Ordinary characters, one key each.
void PushText(std::string_view text);
void ClearKeyQueue();

// The BIOS keyboard flag byte (0040:0017); bit 6 is Caps Lock.
inline constexpr uint8_t CapsLockBit = 0x40;
uint8_t KeyboardFlags();
// The front-end reports the lock's state. The flag follows it only after the
// lock has been seen off once since the flag was last cleared, so a Caps Lock
// left on when the program starts never switches the transmitter.
void ReportCapsLock(bool on);
// The lock's own key has just switched it, so it was the other way a moment
// ago: the flag follows at once (only a lock found on is ignored).
void ReportCapsLockSwitched(bool on);
// Clears the flag; it follows the lock again once the lock has been seen off.
void ClearCapsLockFlag();

// For tests: true once the foreground waits in ReadKey on an empty queue
// (or, with polling, has found KeyPressed false) since the last key.
bool ForegroundWaitsForKey();
bool ForegroundPolledEmpty();
// Waits until ForegroundWaitsForKey() or until the timeout; false on timeout.
bool WaitUntilForegroundWaits(std::chrono::milliseconds timeout);
bool WaitUntilForegroundPolls(std::chrono::milliseconds timeout);

// A termination request (SIGTERM, SIGHUP) reaches the foreground through
// the key reader: ReadKey and KeyPressed run the orderly shut-down there.
void RequestTermination();
bool TerminationRequested();

// Empties the queue and clears all flags (start of a machine, tests).
void ResetKeyboard();

}  // namespace platform
