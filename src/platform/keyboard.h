#pragma once
// The PC keyboard as the logger reads it: a queue of key codes, where an
// ordinary key is its character code (1-255) and an extended key arrives as
// 0 followed by its scan code. The front-end fills the queue and keeps the
// Caps Lock bit of the BIOS keyboard flag byte.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

class Doorbell;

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

// Front-end side. An extended key is queued as its pair at once. A key
// that finds the queue full is not queued (false): the front-end keeps it
// and stops reading the terminal, so that what comes next waits in the
// terminal's own buffer, until the room doorbell rings (the foreground has
// taken half the queue).
inline constexpr std::size_t KeyQueueLimit = 4096;
bool PushKey(uint8_t character);
bool PushExtendedKey(uint8_t scanCode);
void SetKeyRoomDoorbell(Doorbell* doorbell);
// Ordinary characters, one key each.
void PushText(std::string_view text);
void ClearKeyQueue();
// Key codes waiting in the queue (tests).
std::size_t QueuedKeyCodes();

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
// Whether the flag matters now (it drives PTT on SSB); true until the
// keyer says otherwise. A lock the front-end can only poll is polled only
// while it matters, which spares the wake-ups in CW. The doorbell rings on
// every change, so polling resumes at once.
void SetCapsLockWanted(bool wanted);
bool CapsLockWanted();
void SetCapsLockWantedDoorbell(Doorbell* doorbell);
// The front-end stopped reading a lock that nothing needed: the flag reads
// off until the lock is read afresh (and still needs to have been seen off
// once, as ever).
void ForgetCapsLock();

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
