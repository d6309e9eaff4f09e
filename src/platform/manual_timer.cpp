// The manual timer: ticks run when a test says so, on its thread, and move
// the fake clock by one period each. Time is kept in timer input cycles, so
// the clock moves by whole nanoseconds without adding up rounding errors.
// A test may hold the timer up (DelayManualTimer): the ticks after it are
// late and catch up as on the real-time thread (late_ticks.h).
#include <algorithm>

#include "platform/clock.h"
#include "platform/interrupts.h"
#include "platform/late_ticks.h"
#include "platform/ports.h"
#include "platform/timer.h"
#include "platform/timer_parts.h"

namespace platform {
namespace {

using timer_parts::NsPerSecond;

uint64_t manualCycles = 0;  // the timer's time since it started
uint64_t nextDeadline = 0;  // of the next tick, on the same scale

int64_t CyclesToNanoseconds(uint64_t cycles) {
  return static_cast<int64_t>(cycles / TimerInputHz) * NsPerSecond +
         static_cast<int64_t>(cycles % TimerInputHz) * NsPerSecond / TimerInputHz;
}

// Moves the timer's time (and the fake clock with it) forward to cycles.
void MoveTo(uint64_t cycles) {
  if (cycles <= manualCycles) return;
  int64_t before = CyclesToNanoseconds(manualCycles);
  manualCycles = cycles;
  if (FakeClockInUse()) AdvanceFakeClock(CyclesToNanoseconds(manualCycles) - before);
}

}  // namespace

void timer_parts::ResetManualTimer() {
  manualCycles = 0;
  nextDeadline = 0;
}

void AdvanceTicks(uint64_t count) {
  while (count > 0) {
    uint64_t done = 0;
    {
      InterruptGuard masked;
      done = std::min(count, timer_parts::IdleAhead());
      if (done > 0) timer_parts::CountIdle(done);
    }
    // The period as the tick left it (a tick may set a new rate).
    if (done > 0) {
      nextDeadline += done * TimerDivisor();
    } else {
      // A tick takes no time here: it starts and ends at the timer's time.
      uint64_t lineChanges = KeyingLineChanges();
      timer_parts::RunOneTick();
      done = 1;
      auto step = static_cast<int64_t>(TimerDivisor());
      auto now = static_cast<int64_t>(manualCycles);
      NextTick next = NextTickAfter(static_cast<int64_t>(nextDeadline), step, KeyingLineChanges() != lineChanges, now);
      nextDeadline = static_cast<uint64_t>(next.deadline);
      timer_parts::TimerCounters().missed.fetch_add(next.skipped, std::memory_order_relaxed);
    }
    MoveTo(nextDeadline);
    count -= done;
  }
}

void DelayManualTimer(int64_t nanoseconds) {
  if (nanoseconds <= 0) return;
  // The cycles of that many nanoseconds, rounded to the nearest.
  auto ns = static_cast<uint64_t>(nanoseconds);
  uint64_t cycles = ns / NsPerSecond * TimerInputHz + (ns % NsPerSecond * TimerInputHz + NsPerSecond / 2) / NsPerSecond;
  MoveTo(manualCycles + cycles);
}

uint64_t timer_parts::ManualTicksBefore(int64_t nanosecondsFromNow) {
  // Manual ticks move only the fake clock; without it they take no time.
  if (!FakeClockInUse()) return LongestStretch;
  // The next tick is due at nextDeadline (at once when the timer is behind),
  // tick j a period after tick j - 1: count the ticks before the first whose
  // deadline reaches the moment.
  uint64_t step = TimerDivisor();
  auto target = static_cast<uint64_t>(CyclesToNanoseconds(manualCycles) + nanosecondsFromNow);
  // The fewest cycles that make target nanoseconds: ceil(target x Hz / 1e9).
  uint64_t cyclesNeeded = target / NsPerSecond * TimerInputHz +
                          (target % NsPerSecond * TimerInputHz + NsPerSecond - 1) / NsPerSecond;
  if (cyclesNeeded <= nextDeadline) return 0;
  return (cyclesNeeded - nextDeadline + step - 1) / step;
}

}  // namespace platform
