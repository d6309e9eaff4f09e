#pragma once
// The programmable interval timer, channel 0, reached through port 40h
// (low byte, then high byte of the divisor; 0 means 65536). The tick rate
// is 1 193 182 Hz / divisor. Each tick runs vector 08h under the interrupt
// lock: on a real-time thread that sleeps to absolute deadlines and, when
// it fell behind, catches up on the grid without cutting an element short
// (late_ticks.h), or, in manual mode, when a test says so.
//
// Idle ticks. While the handlers have nothing to do at tick resolution, the
// timer does not run them one by one. Whoever installs the handlers also
// installs an IdleTicks: how many of the coming ticks would change nothing
// but counts (ahead), and how to count that many as run in one step (pass).
// The timer then sleeps through such a stretch: it wakes at its end, or
// sooner when another thread changed something under the interrupt lock
// that ends it. Whoever takes the interrupt lock first has the ticks whose
// time has come counted, so every count is exact whenever it is read; the
// ticks that do run stay on the grid of deadlines as if none had been idle.
//
//   deadlines:  |  |  |  |  |  |  |  |  |  |  |  |  |
//   run:        R  R  R  .  .  .  .  .  .  .  .  R  R      R: handler runs
//                        '-- counted in one step --'       .: counted
#include <cstdint>

namespace platform {

inline constexpr uint32_t TimerInputHz = 1193182;

enum class TimerMode { RealTime, Manual };

void StartTimer(TimerMode mode);
// The real-time thread asks for SCHED_FIFO unless this was turned off
// (the benchmark compares both).
void AllowRealTimePriority(bool allow);
void StopTimer();
TimerMode CurrentTimerMode();

// Port 40h.
void TimerPortWrite(uint8_t value);
uint32_t TimerDivisor();  // 1..65536
int64_t TimerPeriodNanoseconds();

// Manual mode: runs ticks at once on the calling thread, moving the fake
// clock by one period each (idle ticks are counted, as on the real timer).
void AdvanceTicks(uint64_t count);
// Manual mode: the timer is held up for that long (the clock moves, no
// tick runs), so the ticks after it are late and catch up as on the real
// timer.
void DelayManualTimer(int64_t nanoseconds);

struct IdleTicks {
  // How many ticks, from the next one on, may be counted without running
  // the handlers (0: the next one must run).
  uint64_t (*ahead)() = nullptr;
  // Counts that many ticks as run.
  void (*pass)(uint64_t count) = nullptr;
};
// Both are called with the interrupt lock held, on any thread.
void SetIdleTicks(IdleTicks idle);
IdleTicks GetIdleTicks();
// On unless turned off: tests and benchmarks compare with every tick run.
void AllowIdleTicks(bool allow);

// For an ahead(): how many ticks, from the next one on, run before the
// moment that many nanoseconds from now (with the manual timer, where a
// tick runs when a test says, the fake clock's view of it).
uint64_t TicksBefore(int64_t nanosecondsFromNow);

struct TimerStatistics {
  uint64_t ticks = 0;        // ticks run or counted as idle
  uint64_t idleTicks = 0;    // of them, counted without running the handlers
  uint64_t missedTicks = 0;  // deadlines passed over: after a late edge, or a backlog too long to catch up
  uint64_t wakeUps = 0;      // times the real-time thread woke
  bool realTimePriority = false;
};
TimerStatistics GetTimerStatistics();

// Observes the lateness (wake time minus deadline) of every real-time tick
// that runs; for the benchmark. Called on the timer thread; nullptr to stop.
using TickLatenessObserver = void (*)(int64_t latenessNanoseconds);
void SetTickLatenessObserver(TickLatenessObserver observer);

// The interrupt lock's side of idle ticks (interrupts.cpp calls them with
// the lock held): counts the idle ticks whose time has come, and, once a
// thread other than the timer's changed what the handlers see, ends the
// stretch where the ticks stop being idle. True: the timer must be woken.
void CountDueIdleTicks();
bool ShortenIdleStretch();
void WakeTimer();

}  // namespace platform
