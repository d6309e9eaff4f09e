// The manual timer: ticks run when a test says so, on its thread, and move
// the fake clock by one period each. The elapsed time is kept in timer
// input cycles, so the clock moves by whole nanoseconds without adding up
// rounding errors.
#include <algorithm>

#include "platform/clock.h"
#include "platform/interrupts.h"
#include "platform/timer.h"
#include "platform/timer_parts.h"

namespace platform {
namespace {

using timer_parts::NsPerSecond;

uint64_t manualCycles = 0;

int64_t CyclesToNanoseconds(uint64_t cycles) {
  return static_cast<int64_t>(cycles / TimerInputHz) * NsPerSecond +
         static_cast<int64_t>(cycles % TimerInputHz) * NsPerSecond / TimerInputHz;
}

}  // namespace

void timer_parts::ResetManualTimer() { manualCycles = 0; }

void AdvanceTicks(uint64_t count) {
  while (count > 0) {
    uint64_t done = 0;
    {
      InterruptGuard masked;
      done = std::min(count, timer_parts::IdleAhead());
      if (done > 0) timer_parts::CountIdle(done);
    }
    if (done == 0) {
      timer_parts::RunOneTick();
      done = 1;
    }
    if (FakeClockInUse()) {
      int64_t before = CyclesToNanoseconds(manualCycles);
      manualCycles += done * TimerDivisor();
      AdvanceFakeClock(CyclesToNanoseconds(manualCycles) - before);
    }
    count -= done;
  }
}

uint64_t timer_parts::ManualTicksBefore(int64_t nanosecondsFromNow) {
  // Manual ticks move only the fake clock; without it they take no time.
  if (!FakeClockInUse()) return LongestStretch;
  // The next tick runs now, tick j after the clock moved by j periods: count
  // the ticks before the first whose offset reaches the moment.
  uint64_t step = TimerDivisor();
  auto target = static_cast<uint64_t>(CyclesToNanoseconds(manualCycles) + nanosecondsFromNow);
  // The fewest cycles that make target nanoseconds: ceil(target x Hz / 1e9).
  uint64_t cyclesNeeded = target / NsPerSecond * TimerInputHz +
                          (target % NsPerSecond * TimerInputHz + NsPerSecond - 1) / NsPerSecond;
  if (cyclesNeeded <= manualCycles) return 0;
  return (cyclesNeeded - manualCycles + step - 1) / step;
}

}  // namespace platform
