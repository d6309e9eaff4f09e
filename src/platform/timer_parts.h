#pragma once
// What the parts of the timer (timer.h) share: the PIT latch
// (timer_latch.cpp), the real-time thread (timer_thread.cpp), the manual
// timer (manual_timer.cpp) and what both run, the ticks and idle ticks
// (timer.cpp).
#include <atomic>
#include <cstdint>

namespace platform::timer_parts {

inline constexpr int64_t NsPerSecond = 1'000'000'000;
// The longest stretch of idle ticks planned at once; the timer looks again
// at its end.
inline constexpr uint64_t LongestStretch = uint64_t{1} << 32;

struct Counters {
  std::atomic<uint64_t> ticks{0};
  std::atomic<uint64_t> idleCounted{0};
  std::atomic<uint64_t> missed{0};
  std::atomic<uint64_t> wakeUps{0};
  std::atomic<bool> realTimePriority{false};
};
Counters& TimerCounters();

// One tick: vector 08h under the interrupt lock.
void RunOneTick();
// With the interrupt lock held: how many of the coming ticks are idle, and
// counting that many as run.
uint64_t IdleAhead();
void CountIdle(uint64_t count);

// The latch: a new divisor starts a new generation.
void ResetLatch();
uint64_t DivisorGeneration();

// The real-time thread.
void StartTimerThread();
void StopTimerThread();
void ResetIdleStretch();
uint64_t RealTimeTicksBefore(int64_t nanosecondsFromNow);

// The manual timer.
void ResetManualTimer();
uint64_t ManualTicksBefore(int64_t nanosecondsFromNow);

}  // namespace platform::timer_parts
