#include "platform/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "harness/test_machine.h"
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
  {
    InterruptGuard masked;
    EXPECT_TRUE(InterruptsMaskedHere());
    {
      InterruptGuard nested;  // a guard inside a guard just nests
    }
    EXPECT_TRUE(InterruptsMaskedHere());
    timer = std::thread([&] { machine.Ticks(1); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (realTicks < 20 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  StopTimer();
  int stopped = realTicks;
  EXPECT_GE(stopped, 20);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(realTicks, stopped) << "no tick after StopTimer";
  StartTimer(TimerMode::Manual);
}

}  // namespace
}  // namespace platform
