// What both timers do: run a tick or count idle ticks as run, keep the
// counts, and start the one the machine asks for (timer.h).
#include "platform/timer.h"

#include <algorithm>
#include <atomic>

#include "platform/interrupts.h"
#include "platform/timer_parts.h"

namespace platform {
namespace {

using timer_parts::TimerCounters;

std::atomic<TimerMode> mode{TimerMode::Manual};

// The handlers' idle ticks (changed and used under the interrupt lock).
IdleTicks idleTicks;
std::atomic<bool> idleAllowed{true};

}  // namespace

timer_parts::Counters& timer_parts::TimerCounters() {
  static Counters counters;
  return counters;
}

void timer_parts::RunOneTick() {
  InterruptGuard masked;
  CallInterrupt(TimerVector);
  TimerCounters().ticks.fetch_add(1, std::memory_order_relaxed);
}

uint64_t timer_parts::IdleAhead() {
  if (!idleAllowed.load(std::memory_order_relaxed) || idleTicks.ahead == nullptr) return 0;
  return std::min(idleTicks.ahead(), LongestStretch);
}

void timer_parts::CountIdle(uint64_t count) {
  idleTicks.pass(count);
  TimerCounters().ticks.fetch_add(count, std::memory_order_relaxed);
  TimerCounters().idleCounted.fetch_add(count, std::memory_order_relaxed);
}

void StartTimer(TimerMode timerMode) {
  StopTimer();
  timer_parts::ResetLatch();
  auto& counters = TimerCounters();
  counters.ticks = 0;
  counters.idleCounted = 0;
  counters.missed = 0;
  counters.wakeUps = 0;
  counters.realTimePriority = false;
  timer_parts::ResetManualTimer();
  timer_parts::ResetIdleStretch();
  mode = timerMode;
  if (timerMode == TimerMode::RealTime) timer_parts::StartTimerThread();
}

void StopTimer() { timer_parts::StopTimerThread(); }

TimerMode CurrentTimerMode() { return mode.load(); }

void SetIdleTicks(IdleTicks idle) {
  InterruptGuard masked;
  idleTicks = idle;
}

IdleTicks GetIdleTicks() {
  InterruptGuard masked;
  return idleTicks;
}

void AllowIdleTicks(bool allow) {
  InterruptGuard masked;
  idleAllowed = allow;
}

uint64_t TicksBefore(int64_t nanosecondsFromNow) {
  if (nanosecondsFromNow <= 0) return 0;
  // A day ahead at most: the timer plans again when it has passed.
  nanosecondsFromNow = std::min(nanosecondsFromNow, int64_t{86'400} * timer_parts::NsPerSecond);
  if (mode.load(std::memory_order_relaxed) == TimerMode::RealTime) {
    return timer_parts::RealTimeTicksBefore(nanosecondsFromNow);
  }
  return timer_parts::ManualTicksBefore(nanosecondsFromNow);
}

TimerStatistics GetTimerStatistics() {
  auto& counters = TimerCounters();
  return {counters.ticks.load(), counters.idleCounted.load(), counters.missed.load(), counters.wakeUps.load(),
          counters.realTimePriority.load()};
}

}  // namespace platform
