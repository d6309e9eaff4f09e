#include "platform/timer.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

#include <atomic>
#include <thread>

#include "platform/clock.h"
#include "platform/interrupts.h"
#include "platform/notices.h"
#include "platform/privileges.h"

namespace platform {
namespace {

constexpr int64_t NsPerSecond = 1'000'000'000;

std::atomic<uint32_t> divisor{65536};
std::atomic<uint64_t> divisorGeneration{0};
bool latchHasLowByte = false;  // written only on the foreground, through port 40h
uint8_t latchedLowByte = 0;

std::atomic<TimerMode> mode{TimerMode::Manual};
std::atomic<bool> stopRequested{false};
std::thread timerThread;

std::atomic<uint64_t> ticks{0};
std::atomic<uint64_t> missed{0};
std::atomic<bool> realTimePriority{false};
std::atomic<bool> realTimeAllowed{true};
std::atomic<TickLatenessObserver> latenessObserver{nullptr};

// Manual mode keeps the elapsed time in timer input cycles, so the fake clock
// moves by whole nanoseconds without adding up rounding errors.
uint64_t manualCycles = 0;

int64_t CyclesToNanoseconds(uint64_t cycles) {
  return static_cast<int64_t>(cycles / TimerInputHz) * NsPerSecond +
         static_cast<int64_t>(cycles % TimerInputHz) * NsPerSecond / TimerInputHz;
}

int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * NsPerSecond + now.tv_nsec;
}

void RunOneTick() {
  InterruptGuard masked;
  CallInterrupt(TimerVector);
  ticks.fetch_add(1, std::memory_order_relaxed);
}

void AskForRealTime() {
  sched_param param{};
  param.sched_priority = 20;
  if (realTimeAllowed && pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0) {
    realTimePriority = true;
    return;
  }
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  PostNotice("No real-time priority: CW timing may be coarse (README)");
}

void TimerLoop() {
  AskForRealTime();
  DropRealTimeCapability();
  uint64_t generation = divisorGeneration.load();
  int64_t period = TimerPeriodNanoseconds();
  int64_t deadline = Now() + period;
  while (!stopRequested.load(std::memory_order_relaxed)) {
    timespec wake{static_cast<time_t>(deadline / NsPerSecond), static_cast<long>(deadline % NsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) != 0) {
    }
    if (stopRequested.load(std::memory_order_relaxed)) break;
    int64_t woke = Now();
    if (auto observer = latenessObserver.load(std::memory_order_acquire)) observer(woke - deadline);
    RunOneTick();

    if (divisorGeneration.load() != generation) {
      generation = divisorGeneration.load();
      period = TimerPeriodNanoseconds();
      deadline = Now() + period;
      continue;
    }
    deadline += period;
    // Too late for one or more deadlines: skip them rather than burst.
    int64_t after = Now();
    if (after > deadline) {
      int64_t skipped = (after - deadline) / period + 1;
      missed.fetch_add(static_cast<uint64_t>(skipped), std::memory_order_relaxed);
      deadline += skipped * period;
    }
  }
}

}  // namespace

void StartTimer(TimerMode timerMode) {
  StopTimer();
  divisor = 65536;
  ++divisorGeneration;
  latchHasLowByte = false;
  ticks = 0;
  missed = 0;
  realTimePriority = false;
  manualCycles = 0;
  mode = timerMode;
  if (timerMode == TimerMode::RealTime) {
    stopRequested = false;
    timerThread = std::thread(TimerLoop);
  }
}

void StopTimer() {
  stopRequested = true;
  if (timerThread.joinable()) timerThread.join();
}

void AllowRealTimePriority(bool allow) { realTimeAllowed = allow; }

TimerMode CurrentTimerMode() { return mode.load(); }

void TimerPortWrite(uint8_t value) {
  if (!latchHasLowByte) {
    latchedLowByte = value;
    latchHasLowByte = true;
    return;
  }
  latchHasLowByte = false;
  uint32_t count = static_cast<uint32_t>(latchedLowByte | value << 8);
  divisor = count == 0 ? 65536 : count;
  ++divisorGeneration;
}

uint32_t TimerDivisor() { return divisor.load(); }

int64_t TimerPeriodNanoseconds() { return static_cast<int64_t>(divisor.load()) * NsPerSecond / TimerInputHz; }

void AdvanceTicks(uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) {
    RunOneTick();
    if (FakeClockInUse()) {
      int64_t before = CyclesToNanoseconds(manualCycles);
      manualCycles += divisor.load();
      AdvanceFakeClock(CyclesToNanoseconds(manualCycles) - before);
    }
  }
}

TimerStatistics GetTimerStatistics() { return {ticks.load(), missed.load(), realTimePriority.load()}; }

void SetTickLatenessObserver(TickLatenessObserver observer) { latenessObserver.store(observer); }

}  // namespace platform
