#include "contest/clock_texts.h"

#include <string>
#include <vector>

#include "contest_fixture.h"
#include "platform/clock.h"

namespace contest::testing {
namespace {

using ClockTextsTest = ContestTest;

struct MomentCase {
  platform::DateTime moment;
  std::string date, time;
};

TEST_F(ClockTextsTest, TextsCarryLeadingZerosAndNeverShowHour24OrMinute60) {
  const std::vector<MomentCase> cases = {
      {{2001, 3, 5, 0, 3, 0, 0}, "050301", "0003"},
      {{2026, 12, 22, 9, 5, 30, 0}, "221226", "0905"},
      // The last ticks of an hour and of the day, where the tick count's
      // 65535 ticks per hour would give minute 60 and hour 24.
      {{2026, 6, 30, 12, 59, 59, 95}, "300626", "1259"},
      {{2026, 12, 31, 23, 59, 59, 99}, "311226", "2359"},
      {{2027, 1, 1, 0, 0, 0, 0}, "010127", "0000"},
  };
  for (const auto& c : cases) {
    platform::UseFakeClock(platform::UtcNanosecondsOf(c.moment));
    EXPECT_EQ(ClockDateText(), c.date);
    EXPECT_EQ(ClockTimeText(), c.time);
    ClockStamp stamp = ReadClockStamp();
    EXPECT_EQ(stamp.Date, c.date);
    EXPECT_EQ(stamp.Utc, c.time);
  }
}

TEST_F(ClockTextsTest, FollowTheOffsetOfTheTimeCheck) {
  ASSERT_TRUE(platform::SetProgramTime(7, 45, 0, 0));
  ASSERT_TRUE(platform::SetProgramDate(2030, 2, 1));
  EXPECT_EQ(ClockTimeText(), "0745");
  EXPECT_EQ(ClockDateText(), "010230");
}

struct TimeTextCase {
  std::string text;
  bool valid;
  int hour, minute;
};

TEST(TimeFromText, TakesTheFirstFourDigitsOfARealTime) {
  const std::vector<TimeTextCase> cases = {
      {"1230", true, 12, 30}, {"0000", true, 0, 0},  {"2359", true, 23, 59}, {"12305", true, 12, 30},
      {"2400", false, 0, 0},  {"1260", false, 0, 0}, {"123", false, 0, 0},   {"", false, 0, 0},
      {"12:3", false, 0, 0},  {" 930", false, 0, 0}, {"1A30", false, 0, 0},
  };
  for (const auto& c : cases) {
    std::optional<TimeOfDay> time = TimeFromText(c.text);
    ASSERT_EQ(time.has_value(), c.valid) << "\"" << c.text << "\"";
    if (c.valid) {
      EXPECT_EQ(time->hour, c.hour) << c.text;
      EXPECT_EQ(time->minute, c.minute) << c.text;
    }
  }
}

struct DateTextCase {
  std::string text;
  bool valid;
  int year, month, day;
};

TEST(DateFromText, TakesTheFirstSixDigitsOfARealDate) {
  const std::vector<DateTextCase> cases = {
      {"221226", true, 2026, 12, 22}, {"010150", true, 2050, 1, 1},    {"010151", true, 1951, 1, 1},
      {"290200", true, 2000, 2, 29},  {"2212267", true, 2026, 12, 22}, {"290201", false, 0, 0, 0},
      {"310426", false, 0, 0, 0},     {"001226", false, 0, 0, 0},      {"221326", false, 0, 0, 0},
      {"2212", false, 0, 0, 0},       {"22.12.", false, 0, 0, 0},      {"", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    std::optional<CalendarDate> date = DateFromText(c.text);
    ASSERT_EQ(date.has_value(), c.valid) << "\"" << c.text << "\"";
    if (c.valid) {
      EXPECT_EQ(date->year, c.year) << c.text;
      EXPECT_EQ(date->month, c.month) << c.text;
      EXPECT_EQ(date->day, c.day) << c.text;
    }
  }
}

}  // namespace
}  // namespace contest::testing
