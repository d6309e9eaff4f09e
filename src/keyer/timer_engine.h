#pragma once
// The timer-driven keying engine.
//
// The timer runs at 200.3 Hz (divisor 5957). Every fast tick enters
// FastTick; ticks 1..10 of every eleven run KeyerTick through the software
// vector KeyerVector, the eleventh goes to the previous timer handler, which
// keeps the time of day and raises the user tick, SlowTick:
//
//   fast tick:  1  2  3  4  5  6  7  8  9 10 11 | 1  2 ...
//               K  K  K  K  K  K  K  K  K  K  S | K  K ...
//
// All handlers run on the timer thread with the interrupt lock held; they
// never block, allocate or touch files. Besides the keyer and the slow
// counters, FastTick draws the clock on the first tick of every second;
// every sixth slow tick redraws the TX/RX letter. While nothing is keyed
// the timer sleeps through the ticks that only count (idle_ticks.h).
#include <cstdint>

namespace keyer {

inline constexpr uint16_t FastDivisor = 5957;  // 1 193 182 Hz / 5957 = 200.3 Hz
inline constexpr int TicksPerCycle = 11;

// The highest vector from FFh down to 5Ah with no handler; FDh when none is.
uint8_t FindFreeVector();

// Saves and replaces vector 08h (FastTick), 1Ch (SlowTick) and KeyerVector
// (KeyerTick), and registers the exit procedure that stops keying (once per
// installation). Does nothing when already installed.
void InstallKeyerTimer();
// Writes the fast divisor to port 40h (low byte, high byte).
void SpeedUpTimer();
// Puts the three saved vectors back and writes divisor FFFFh. Does nothing
// when the timer is not installed.
void RemoveKeyerTimer();
bool KeyerTimerInstalled();
// Installed, with the three vectors still holding the handlers and the
// eleventh tick going to the BIOS (a test may have replaced one).
bool KeyerHandlersInPlace();
// Forgets an installation without touching the vectors (a new machine has
// fresh ones; ResetKeyer).
void ForgetKeyerTimer();

// AbortSend, ReleasePort and RemoveKeyerTimer with no tick in between: the
// way out of the program (the exit procedure), also for ShutDown to call
// first. Safe to call more than once.
void StopKeying();

// The three handlers.
void FastTick();
void KeyerTick();
void SlowTick();

// The first character of CwSendBuffer is done: delete it and start the next
// at its first element.
void NextChar();

}  // namespace keyer
