#include "platform/timer.h"

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "harness/test_machine.h"
#include "harness/threads.h"
#include "harness/wait_until.h"
#include "platform/clock.h"
#include "platform/interrupts.h"
#include "platform/ports.h"

namespace platform {
namespace {

std::atomic<int> userTicks{0};
void CountUserTick() { ++userTicks; }

// A handler in the style of a program's fast tick: ten of eleven ticks are
// its own, the eleventh goes to the handler that was there before.
InterruptHandler previousTimer = nullptr;
std::atomic<int> ownTicks{0};
int cycle = 0;
void ElevenTickHandler() {
  if (++cycle < 11) {
    ++ownTicks;
    PortOut(0x20, 0x20);
  } else {
    cycle = 0;
    previousTimer();
  }
}

TEST(Timer, DivisorIsWrittenLowByteThenHighByte) {
  harness::TestMachine machine;
  EXPECT_EQ(TimerDivisor(), 65536u) << "power-on divisor 0";
  PortOut(0x40, 0x45);
  PortOut(0x40, 0x17);
  EXPECT_EQ(TimerDivisor(), 5957u);
  EXPECT_EQ(TimerPeriodNanoseconds(), 4'992'532);
  PortOut(0x40, 0xFF);
  PortOut(0x40, 0xFF);
  EXPECT_EQ(TimerDivisor(), 65535u);
}

TEST(Timer, BiosHandlerPassesEveryTickToTheUserTickAndAcknowledgesOnce) {
  harness::TestMachine machine;
  userTicks = 0;
  SetVector(UserTickVector, CountUserTick);
  uint64_t acknowledged = EndOfInterruptCount();
  machine.Ticks(5);
  EXPECT_EQ(userTicks, 5);
  EXPECT_EQ(EndOfInterruptCount() - acknowledged, 5u);
}

TEST(Timer, ChainedFastTickKeepsTheSlowRateAndTheFakeClockMovesWithTheTicks) {
  harness::TestMachine machine;
  userTicks = 0;
  ownTicks = 0;
  cycle = 0;
  SetVector(UserTickVector, CountUserTick);
  previousTimer = GetVector(TimerVector);
  SetVector(TimerVector, ElevenTickHandler);
  PortOut(0x40, 0x45);
  PortOut(0x40, 0x17);
  uint64_t acknowledged = EndOfInterruptCount();
  int64_t before = MonotonicNanoseconds();
  machine.Ticks(1100);
  EXPECT_EQ(userTicks, 100);
  EXPECT_EQ(ownTicks, 1000);
  EXPECT_EQ(EndOfInterruptCount() - acknowledged, 1100u);
  // 1100 x 5957 cycles of 1/1193182 s.
  EXPECT_EQ(MonotonicNanoseconds() - before, 5'491'785'829);
}

TEST(Timer, TheForegroundsGuardHoldsOffTheTick) {
  harness::TestMachine machine;
  std::atomic<bool> ticked{false};
  static std::atomic<bool>* flag = nullptr;
  flag = &ticked;
  SetVector(TimerVector, [] { *flag = true; });
  std::thread timer;
  std::atomic<pid_t> timerThread{0};
  {
    InterruptGuard masked;
    EXPECT_TRUE(InterruptsMaskedHere());
    {
      InterruptGuard nested;  // a guard inside a guard just nests
    }
    EXPECT_TRUE(InterruptsMaskedHere());
    timer = std::thread([&] {
      timerThread = harness::CurrentThreadId();
      machine.Ticks(1);
    });
    // The tick has got as far as the lock and waits there.
    EXPECT_TRUE(harness::WaitUntil(
        [&] { return timerThread != 0 && harness::BlockedInSystemCall(timerThread, SYS_futex); }));
    EXPECT_FALSE(ticked) << "no tick while the guard is held";
  }
  timer.join();
  EXPECT_TRUE(ticked);
  EXPECT_FALSE(InterruptsMaskedHere());
}

std::atomic<int> realTicks{0};
void CountRealTick() { ++realTicks; }

TEST(Timer, RealTimeThreadRunsTheVectorAndStops) {
  harness::TestMachine machine;
  StartTimer(TimerMode::RealTime);
  realTicks = 0;
  SetVector(TimerVector, CountRealTick);
  PortOut(0x40, 0x45);
  PortOut(0x40, 0x17);
  EXPECT_TRUE(harness::WaitUntil([] { return realTicks >= 20; }));
  auto names = harness::ThreadNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "timer"), names.end()) << "the thread runs under its name";
  StopTimer();
  int stopped = realTicks;
  EXPECT_GE(stopped, 20);
  // The thread is gone once StopTimer returns, so no tick can come after it.
  names = harness::ThreadNames();
  EXPECT_EQ(std::find(names.begin(), names.end(), "timer"), names.end()) << "the timer thread still runs";
  EXPECT_EQ(realTicks, stopped) << "no tick after StopTimer";
  StartTimer(TimerMode::Manual);
}

TEST(Timer, TheBiosHandlersAloneLeaveEveryTickIdle) {
  harness::TestMachine machine;
  uint64_t acknowledged = EndOfInterruptCount();
  machine.Ticks(1000);
  EXPECT_EQ(EndOfInterruptCount() - acknowledged, 1000u);
  EXPECT_EQ(GetTimerStatistics().ticks, 1000u);
  EXPECT_EQ(GetTimerStatistics().idleTicks, 1000u);
}

// A handler that is idle until told of work, on the real-time thread.
std::atomic<uint64_t> handlerRuns{0};
std::atomic<uint64_t> idleCounted{0};
std::atomic<bool> workToDo{false};
// The deadlines of the ticks that ran, as the lateness observer sees them.
std::array<std::atomic<int64_t>, 4096> deadlines{};
std::atomic<std::size_t> deadlineCount{0};
void CountRun() { ++handlerRuns; }
uint64_t IdleUntilWork() { return workToDo ? 0 : 1'000'000; }
void CountIdleTicks(uint64_t count) { idleCounted += count; }
void NoteDeadline(int64_t lateness) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::size_t i = deadlineCount.load();
  if (i >= deadlines.size()) return;
  deadlines[i] = now.tv_sec * 1'000'000'000 + now.tv_nsec - lateness;
  deadlineCount = i + 1;
}

TEST(Timer, TheRealTimeThreadSleepsThroughIdleTicksAndWakesOnTheGridForWork) {
  harness::TestMachine machine;
  handlerRuns = 0;
  idleCounted = 0;
  workToDo = false;
  deadlineCount = 0;
  StartTimer(TimerMode::RealTime);
  SetTickLatenessObserver(NoteDeadline);
  {
    InterruptGuard masked;
    SetVector(TimerVector, CountRun);
    SetIdleTicks({IdleUntilWork, CountIdleTicks});
  }
  PortOut(0x40, 0x45);
  PortOut(0x40, 0x17);
  // Idle: the ticks are counted, not run, once the lock is taken.
  ASSERT_TRUE(harness::WaitUntil([] {
    InterruptGuard masked;
    return idleCounted > 40;
  }));
  {
    InterruptGuard masked;
    EXPECT_LE(handlerRuns, 3u) << "the tick that found the new rate, and the one planning the stretch";
    EXPECT_EQ(handlerRuns + idleCounted, GetTimerStatistics().ticks);
  }
  // Work, told under the lock, wakes the thread; the ticks run again.
  uint64_t runsBefore = handlerRuns;
  {
    InterruptGuard masked;
    workToDo = true;
  }
  EXPECT_TRUE(harness::WaitUntil([&] { return handlerRuns > runsBefore + 20; })) << "the thread slept on";
  StopTimer();
  SetTickLatenessObserver(nullptr);
  // Every tick that ran was due on one grid, before and after the idle
  // stretch (the first may still have been on the old rate).
  std::size_t count = deadlineCount;
  ASSERT_GT(count, 20u);
  int64_t period = TimerPeriodNanoseconds();
  int64_t widestGap = 0;
  for (std::size_t i = 1; i < count; ++i) {
    int64_t off = (deadlines[count - 1] - deadlines[i]) % period;
    EXPECT_LT(std::min(off, period - off), 200'000) << "tick " << i;
    widestGap = std::max(widestGap, deadlines[i] - deadlines[i - 1]);
  }
  EXPECT_GT(widestGap, 40 * period) << "the stretch was slept through";
  StartTimer(TimerMode::Manual);
}

}  // namespace
}  // namespace platform
