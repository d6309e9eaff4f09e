#include "platform/timer.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "platform/interrupts.h"
#include "platform/notices.h"
#include "platform/privileges.h"

namespace platform {
namespace {

constexpr int64_t NsPerSecond = 1'000'000'000;
// The longest stretch planned at once; the timer looks again at its end.
constexpr uint64_t LongestStretch = uint64_t{1} << 32;

std::atomic<uint32_t> divisor{65536};
std::atomic<uint64_t> divisorGeneration{0};
bool latchHasLowByte = false;  // written only on the foreground, through port 40h
uint8_t latchedLowByte = 0;

std::atomic<TimerMode> mode{TimerMode::Manual};
std::atomic<bool> stopRequested{false};
std::thread timerThread;
thread_local bool onTimerThread = false;

std::atomic<uint64_t> ticks{0};
std::atomic<uint64_t> idleCounted{0};
std::atomic<uint64_t> missed{0};
std::atomic<uint64_t> wakeUps{0};
std::atomic<bool> realTimePriority{false};
std::atomic<bool> realTimeAllowed{true};
std::atomic<TickLatenessObserver> latenessObserver{nullptr};

// The handlers' idle ticks (guarded: changed and used under the interrupt lock).
IdleTicks idleTicks;
std::atomic<bool> idleAllowed{true};

// The stretch the real-time thread sleeps through (guarded). nextDeadline
// is the deadline of the first tick neither run nor counted yet; it is also
// where TicksBefore counts from while the thread plans a stretch.
struct Stretch {
  std::atomic<bool> active{false};  // also read without the lock, as a hint
  int64_t nextDeadline = 0;
  uint64_t left = 0;  // idle ticks of the stretch not counted yet
  int64_t period = 0;
};
Stretch stretch;

// Wakes the real-time thread out of a stretch.
std::mutex wakeMutex;
std::condition_variable wakeCondition;
bool wakeRequested = false;  // under wakeMutex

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

// With the lock held: how many of the coming ticks are idle.
uint64_t IdleAhead() {
  if (!idleAllowed.load(std::memory_order_relaxed) || idleTicks.ahead == nullptr) return 0;
  return std::min(idleTicks.ahead(), LongestStretch);
}

// With the lock held.
void CountIdle(uint64_t count) {
  idleTicks.pass(count);
  ticks.fetch_add(count, std::memory_order_relaxed);
  idleCounted.fetch_add(count, std::memory_order_relaxed);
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

void SleepUntil(int64_t deadline) {
  timespec wake{static_cast<time_t>(deadline / NsPerSecond), static_cast<long>(deadline % NsPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) != 0) {
  }
  wakeUps.fetch_add(1, std::memory_order_relaxed);
}

// After a tick that ran: when the coming ticks are idle, sleeps through
// them. Returns the deadline of the next tick to run.
int64_t SleepThroughIdleTicks(int64_t deadline, int64_t period, uint64_t generation) {
  {
    // What woke the thread before is seen below (a new rate, the stop).
    std::lock_guard lock(wakeMutex);
    wakeRequested = false;
  }
  {
    InterruptGuard masked;
    stretch.nextDeadline = deadline;
    stretch.period = period;
    uint64_t idle = IdleAhead();
    if (idle == 0) return deadline;
    stretch.left = idle;
    stretch.active = true;
  }
  for (;;) {
    int64_t wakeAt = 0;
    {
      InterruptGuard masked;  // counts the idle ticks whose time has come
      if (stretch.left == 0 || stopRequested.load() || divisorGeneration.load() != generation) {
        stretch.active = false;
        return stretch.nextDeadline;
      }
      uint64_t room = static_cast<uint64_t>((INT64_MAX - stretch.nextDeadline) / period);
      wakeAt = stretch.nextDeadline + static_cast<int64_t>(std::min(stretch.left, room)) * period;
    }
    std::unique_lock lock(wakeMutex);
    wakeCondition.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::nanoseconds(wakeAt)),
                             [] { return wakeRequested; });
    wakeRequested = false;
    wakeUps.fetch_add(1, std::memory_order_relaxed);
  }
}

void TimerLoop() {
  onTimerThread = true;
  pthread_setname_np(pthread_self(), "timer");
  AskForRealTime();
  DropRealTimeCapability();
  uint64_t generation = divisorGeneration.load();
  int64_t period = TimerPeriodNanoseconds();
  int64_t deadline = Now() + period;
  while (!stopRequested.load(std::memory_order_relaxed)) {
    if (divisorGeneration.load() != generation) {
      generation = divisorGeneration.load();
      period = TimerPeriodNanoseconds();
      deadline = Now() + period;
    }
    SleepUntil(deadline);
    if (stopRequested.load(std::memory_order_relaxed)) break;
    int64_t woke = Now();
    if (auto observer = latenessObserver.load(std::memory_order_acquire)) observer(woke - deadline);
    RunOneTick();
    if (divisorGeneration.load() != generation) continue;

    deadline += period;
    // Too late for one or more deadlines: count them when they were idle,
    // otherwise skip them rather than burst.
    int64_t after = Now();
    if (after > deadline) {
      int64_t late = (after - deadline) / period + 1;
      InterruptGuard masked;
      stretch.nextDeadline = deadline;
      stretch.period = period;
      if (IdleAhead() >= static_cast<uint64_t>(late)) {
        CountIdle(static_cast<uint64_t>(late));
      } else {
        missed.fetch_add(static_cast<uint64_t>(late), std::memory_order_relaxed);
      }
      deadline += late * period;
    }
    deadline = SleepThroughIdleTicks(deadline, period, generation);
  }
  InterruptGuard masked;
  stretch.active = false;
}

}  // namespace

void StartTimer(TimerMode timerMode) {
  StopTimer();
  divisor = 65536;
  ++divisorGeneration;
  latchHasLowByte = false;
  ticks = 0;
  idleCounted = 0;
  missed = 0;
  wakeUps = 0;
  realTimePriority = false;
  manualCycles = 0;
  {
    InterruptGuard masked;
    stretch.active = false;
  }
  mode = timerMode;
  if (timerMode == TimerMode::RealTime) {
    stopRequested = false;
    timerThread = std::thread(TimerLoop);
  }
}

void StopTimer() {
  stopRequested = true;
  WakeTimer();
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
  // A new rate starts a new grid of deadlines.
  WakeTimer();
}

uint32_t TimerDivisor() { return divisor.load(); }

int64_t TimerPeriodNanoseconds() { return static_cast<int64_t>(divisor.load()) * NsPerSecond / TimerInputHz; }

void AdvanceTicks(uint64_t count) {
  while (count > 0) {
    uint64_t done = 0;
    {
      InterruptGuard masked;
      done = std::min(count, IdleAhead());
      if (done > 0) CountIdle(done);
    }
    if (done == 0) {
      RunOneTick();
      done = 1;
    }
    if (FakeClockInUse()) {
      int64_t before = CyclesToNanoseconds(manualCycles);
      manualCycles += done * divisor.load();
      AdvanceFakeClock(CyclesToNanoseconds(manualCycles) - before);
    }
    count -= done;
  }
}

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
  nanosecondsFromNow = std::min(nanosecondsFromNow, int64_t{86'400} * NsPerSecond);
  if (mode.load(std::memory_order_relaxed) == TimerMode::RealTime) {
    // The next tick runs at stretch.nextDeadline, the later ones a period apart.
    int64_t moment = Now() + nanosecondsFromNow;
    if (stretch.nextDeadline >= moment || stretch.period <= 0) return 0;
    return static_cast<uint64_t>((moment - 1 - stretch.nextDeadline) / stretch.period) + 1;
  }
  // Manual ticks move only the fake clock; without it they take no time.
  if (!FakeClockInUse()) return LongestStretch;
  // The next tick runs now, tick j after the clock moved by j periods: count
  // the ticks before the first whose offset reaches the moment.
  uint64_t step = divisor.load();
  auto target = static_cast<uint64_t>(CyclesToNanoseconds(manualCycles) + nanosecondsFromNow);
  // The fewest cycles that make target nanoseconds: ceil(target x Hz / 1e9).
  uint64_t cyclesNeeded = target / NsPerSecond * TimerInputHz +
                          (target % NsPerSecond * TimerInputHz + NsPerSecond - 1) / NsPerSecond;
  if (cyclesNeeded <= manualCycles) return 0;
  return (cyclesNeeded - manualCycles + step - 1) / step;
}

TimerStatistics GetTimerStatistics() {
  return {ticks.load(), idleCounted.load(), missed.load(), wakeUps.load(), realTimePriority.load()};
}

void SetTickLatenessObserver(TickLatenessObserver observer) { latenessObserver.store(observer); }

void CountDueIdleTicks() {
  if (!stretch.active.load(std::memory_order_relaxed)) return;
  int64_t now = Now();
  if (now < stretch.nextDeadline || stretch.left == 0) return;
  uint64_t due = static_cast<uint64_t>((now - stretch.nextDeadline) / stretch.period) + 1;
  due = std::min(due, stretch.left);
  CountIdle(due);
  stretch.nextDeadline += static_cast<int64_t>(due) * stretch.period;
  stretch.left -= due;
}

bool ShortenIdleStretch() {
  if (onTimerThread || !stretch.active.load(std::memory_order_relaxed)) return false;
  uint64_t idle = IdleAhead();
  if (idle >= stretch.left) return false;
  stretch.left = idle;
  return true;
}

void WakeTimer() {
  {
    std::lock_guard lock(wakeMutex);
    wakeRequested = true;
  }
  wakeCondition.notify_one();
}

}  // namespace platform
