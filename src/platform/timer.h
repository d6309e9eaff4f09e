#pragma once
// The programmable interval timer, channel 0, reached through port 40h
// (low byte, then high byte of the divisor; 0 means 65536). The tick rate
// is 1 193 182 Hz / divisor. Each tick runs vector 08h under the interrupt
// lock: on a real-time thread that sleeps to absolute deadlines and skips
// ticks it is too late for, or, in manual mode, when a test says so.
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
// clock by one period each.
void AdvanceTicks(uint64_t count);

struct TimerStatistics {
  uint64_t ticks = 0;        // handlers run
  uint64_t missedTicks = 0;  // deadlines skipped because the thread was late
  bool realTimePriority = false;
};
TimerStatistics GetTimerStatistics();

// Observes the lateness (wake time minus deadline) of every real-time tick;
// for the benchmark. Called on the timer thread; nullptr to stop.
using TickLatenessObserver = void (*)(int64_t latenessNanoseconds);
void SetTickLatenessObserver(TickLatenessObserver observer);

}  // namespace platform
