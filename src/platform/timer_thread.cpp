// The real-time timer: a thread that sleeps to absolute deadlines (at
// SCHED_FIFO when it may), runs the tick at each, catches up the ticks it
// fell behind with (late_ticks.h), and sleeps through stretches of idle
// ticks (timer.h).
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

#include "platform/idle_stretch.h"
#include "platform/interrupts.h"
#include "platform/late_ticks.h"
#include "platform/notices.h"
#include "platform/ports.h"
#include "platform/privileges.h"
#include "platform/thread_name.h"
#include "platform/timer.h"
#include "platform/timer_parts.h"

namespace platform {
namespace {

using timer_parts::NsPerSecond;
using timer_parts::TimerCounters;

std::atomic<bool> stopRequested{false};
std::thread timerThread;
thread_local bool onTimerThread = false;
std::atomic<bool> realTimeAllowed{true};
std::atomic<TickLatenessObserver> latenessObserver{nullptr};

// The stretch the thread sleeps through (under the interrupt lock). Its grid
// is also where TicksBefore counts from while the thread plans a stretch.
IdleStretch stretch;

// Wakes the thread out of a stretch.
std::mutex wakeMutex;
std::condition_variable wakeCondition;
bool wakeRequested = false;  // under wakeMutex

int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * NsPerSecond + now.tv_nsec;
}

void AskForRealTime() {
  sched_param param{};
  param.sched_priority = 20;
  if (realTimeAllowed && pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0) {
    TimerCounters().realTimePriority = true;
    return;
  }
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  PostNotice("No real-time priority: CW timing may be coarse (README)");
}

void SleepUntil(int64_t deadline) {
  if (Now() >= deadline) return;
  timespec wake{static_cast<time_t>(deadline / NsPerSecond), static_cast<long>(deadline % NsPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) != 0) {
  }
  TimerCounters().wakeUps.fetch_add(1, std::memory_order_relaxed);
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
    stretch.SetGrid(deadline, period);
    if (!stretch.Begin(timer_parts::IdleAhead())) return deadline;
  }
  for (;;) {
    int64_t wakeAt = 0;
    {
      InterruptGuard masked;  // counts the idle ticks whose time has come
      if (stretch.Left() == 0 || stopRequested.load() || timer_parts::DivisorGeneration() != generation) {
        stretch.End();
        return stretch.NextDeadline();
      }
      wakeAt = stretch.WakeAt();
    }
    std::unique_lock lock(wakeMutex);
    wakeCondition.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::nanoseconds(wakeAt)),
                             [] { return wakeRequested; });
    wakeRequested = false;
    TimerCounters().wakeUps.fetch_add(1, std::memory_order_relaxed);
  }
}

void TimerLoop() {
  onTimerThread = true;
  NameThisThread("timer");
  AskForRealTime();
  DropRealTimeCapability();
  uint64_t generation = timer_parts::DivisorGeneration();
  int64_t period = TimerPeriodNanoseconds();
  int64_t deadline = Now() + period;
  while (!stopRequested.load(std::memory_order_relaxed)) {
    if (timer_parts::DivisorGeneration() != generation) {
      generation = timer_parts::DivisorGeneration();
      period = TimerPeriodNanoseconds();
      deadline = Now() + period;
    }
    // A deadline already past (the thread fell behind) is not slept for:
    // its tick runs at once (late_ticks.h).
    SleepUntil(deadline);
    if (stopRequested.load(std::memory_order_relaxed)) break;
    int64_t started = Now();
    if (auto observer = latenessObserver.load(std::memory_order_acquire)) observer(started - deadline);
    uint64_t lineChanges = KeyingLineChanges();
    timer_parts::RunOneTick();
    if (timer_parts::DivisorGeneration() != generation) continue;

    NextTick next = NextTickAfter(deadline, period, KeyingLineChanges() != lineChanges, Now());
    if (next.skipped > 0) TimerCounters().missed.fetch_add(next.skipped, std::memory_order_relaxed);
    deadline = SleepThroughIdleTicks(next.deadline, period, generation);
  }
  InterruptGuard masked;
  stretch.End();
}

}  // namespace

void timer_parts::StartTimerThread() {
  stopRequested = false;
  timerThread = std::thread(TimerLoop);
}

void timer_parts::StopTimerThread() {
  stopRequested = true;
  WakeTimer();
  if (timerThread.joinable()) timerThread.join();
}

void timer_parts::ResetIdleStretch() {
  InterruptGuard masked;
  stretch.End();
}

uint64_t timer_parts::RealTimeTicksBefore(int64_t nanosecondsFromNow) {
  // The next tick runs at the stretch's next deadline, the later ones a period apart.
  return stretch.TicksBefore(Now() + nanosecondsFromNow);
}

void AllowRealTimePriority(bool allow) { realTimeAllowed = allow; }

void SetTickLatenessObserver(TickLatenessObserver observer) { latenessObserver.store(observer); }

void CountDueIdleTicks() {
  if (!stretch.Active()) return;
  if (uint64_t due = stretch.TakeDue(Now())) timer_parts::CountIdle(due);
}

bool ShortenIdleStretch() {
  if (onTimerThread || !stretch.Active()) return false;
  return stretch.ShortenTo(timer_parts::IdleAhead());
}

void WakeTimer() {
  {
    std::lock_guard lock(wakeMutex);
    wakeRequested = true;
  }
  wakeCondition.notify_one();
}

}  // namespace platform
