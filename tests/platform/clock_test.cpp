#include "platform/clock.h"

#include <gtest/gtest.h>

#include "harness/test_machine.h"
#include "platform/bios.h"

namespace platform {
namespace {

int64_t At(int year, int month, int day, int hour, int minute, int second, int hundredths = 0) {
  return UtcNanosecondsOf({year, month, day, hour, minute, second, hundredths});
}

TEST(Clock, TickCountFollowsTheTimeOfDayAtTheBiosRate) {
  harness::TestMachine machine;
  struct Case {
    int64_t time;
    uint32_t ticks;
  } cases[] = {
      {At(2026, 12, 22, 0, 0, 0), 0},
      {At(2026, 12, 22, 1, 0, 0), 65543},        // 3600 s at 18.2065 Hz
      {At(2026, 12, 22, 23, 59, 59, 99), 1573039},  // the last tick of the day
  };
  for (const auto& c : cases) {
    UseFakeClock(c.time);
    EXPECT_EQ(TickCount(), c.ticks);
  }
}

TEST(Clock, RealTimeClockDateIsBcd) {
  harness::TestMachine machine;
  UseFakeClock(At(2001, 3, 5, 10, 0, 0));
  RtcDate date = ReadRtcDate();
  EXPECT_EQ(date.day, 0x05);
  EXPECT_EQ(date.month, 0x03);
  EXPECT_EQ(date.year, 0x01);
  EXPECT_EQ(date.century, 0x20);
}

TEST(Clock, SettingDateAndTimeMovesOnlyTheProgramsOffset) {
  harness::TestMachine machine;
  UseFakeClock(At(2026, 12, 22, 12, 0, 30));
  ASSERT_TRUE(SetProgramTime(12, 30, 0, 0));
  EXPECT_EQ(ProgramUtcNanoseconds(), At(2026, 12, 22, 12, 30, 0));
  ASSERT_TRUE(SetProgramDate(2027, 1, 2));
  DateTime now = ProgramDateTime();
  EXPECT_EQ(now.year, 2027);
  EXPECT_EQ(now.day, 2);
  EXPECT_EQ(now.hour, 12);
  EXPECT_EQ(now.minute, 30);
  AdvanceFakeClock(60'000'000'000);
  EXPECT_EQ(ProgramDateTime().minute, 31) << "the corrected clock keeps running";
  EXPECT_NE(ClockOffsetNanoseconds(), 0);

  EXPECT_FALSE(SetProgramTime(24, 0, 0, 0));
  EXPECT_FALSE(SetProgramTime(12, 60, 0, 0));
  EXPECT_FALSE(SetProgramDate(2027, 2, 29));
  EXPECT_FALSE(SetProgramDate(2027, 13, 1));
  EXPECT_TRUE(SetProgramDate(2028, 2, 29));
}

TEST(Clock, BiosWaitMovesTheFakeClockWithoutWaiting) {
  harness::TestMachine machine;
  int64_t before = MonotonicNanoseconds();
  BiosWait(50'000);
  EXPECT_EQ(MonotonicNanoseconds() - before, 50'000'000);
}

TEST(Clock, DatesConvertBothWays) {
  for (int64_t t : {int64_t{0}, At(2000, 2, 29, 23, 59, 59, 99), At(2026, 12, 22, 12, 0, 0), At(2099, 12, 31, 0, 0, 0)}) {
    EXPECT_EQ(UtcNanosecondsOf(DateTimeOf(t)), t);
  }
}

}  // namespace
}  // namespace platform
