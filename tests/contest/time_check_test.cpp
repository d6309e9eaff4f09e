#include "contest/time_check.h"

#include <cstdio>
#include <string>
#include <vector>

#include "contest_fixture.h"
#include "platform/clock.h"

namespace contest::testing {
namespace {

using harness::Key;
using harness::ScreenBytes;
namespace keys = harness::keys;

// The window spans columns 45..72, rows 10..13; the time field is at
// screen (54, 11) and the date field at (54, 12). The machine's clock
// stands at 2026-12-22 12:00:00.
constexpr ScreenPosition TimeField{54, 11};
constexpr ScreenPosition DateField{54, 12};

class TimeCheckTest : public ContestTest {
 protected:
  void StartCheck() {
    Start([] { ConfirmClock(); });
  }
  static std::string ClockNow() {
    platform::DateTime t = platform::ProgramDateTime();
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
  }
};

TEST_F(TimeCheckTest, ShowsTheProgramsTimeAndDate) {
  StartCheck();
  EXPECT_NE(harness::ScreenLine(10).find(" GMT OK? "), std::string::npos);
  EXPECT_EQ(ScreenBytes(47, 11, 11), "TIME : 1200");
  EXPECT_EQ(ScreenBytes(47, 12, 13), "DATE : 221226");
  EXPECT_EQ(harness::AttributeAt(47, 11) >> 4, 2) << "on green";
  EXPECT_EQ(CursorPosition(), TimeField);
  Press({keys::Esc});
  Finish();
  EXPECT_EQ(screen::OpenWindowCount(), 0);
}

struct CheckCase {
  std::string name;
  std::vector<Key> keys;
  std::string clock;  // afterwards
};

TEST_F(TimeCheckTest, SetsWhatTheOperatorConfirms) {
  const std::vector<CheckCase> cases = {
      {"Enter twice changes nothing", KeysOf({"<Enter>", "<Enter>"}), "2026-12-22 12:00:00"},
      {"a typed time is set with seconds 0", KeysOf({"1230", "<Enter>", "<Enter>"}), "2026-12-22 12:30:00"},
      {"a typed date is set", KeysOf({"<Enter>", "010127", "<Enter>"}), "2027-01-01 12:00:00"},
      {"year 50 is 2050", KeysOf({"<Tab>", "010150", "<Enter>"}), "2050-01-01 12:00:00"},
      {"year 85 is 1985", KeysOf({"<Down>", "150685", "<Enter>"}), "1985-06-15 12:00:00"},
      {"Esc in the time field", KeysOf({"0815", "<Esc>"}), "2026-12-22 12:00:00"},
      {"Tab leaves the time unset", KeysOf({"0815", "<Tab>", "<Enter>"}), "2026-12-22 12:00:00"},
      {"Esc in the date field", KeysOf({"0815", "<Enter>", "020227", "<Esc>"}), "2026-12-22 08:15:00"},
      {"Tab in the date field", KeysOf({"<Enter>", "020227", "<Tab>"}), "2026-12-22 12:00:00"},
      {"Up goes back to the time", KeysOf({"<Enter>", "<Up>", "2210", "<Enter>", "<Enter>"}), "2026-12-22 22:10:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::UseFakeClock(1'797'940'800'000'000'000);
    ASSERT_TRUE(platform::SetProgramTime(12, 0, 0, 0));
    ASSERT_TRUE(platform::SetProgramDate(2026, 12, 22));
    StartCheck();
    for (Key key : c.keys) machine.Press(key);
    Finish();
    EXPECT_EQ(ClockNow(), c.clock);
    EXPECT_EQ(screen::OpenWindowCount(), 0);
  }
}

TEST_F(TimeCheckTest, AnImpossibleTimeIsRefusedAndTheFieldStaysOpen) {
  StartCheck();
  Type("2460");
  Press({keys::Enter});
  EXPECT_EQ(CursorPosition(), TimeField) << "the field was entered again";
  EXPECT_EQ(ScreenBytes(54, 11, 4), "2460") << "with the text as typed";
  EXPECT_EQ(ClockNow().substr(11, 5), "12:00");
  Type("2359");
  Press({keys::Enter});
  EXPECT_EQ(CursorPosition(), DateField);
  Press({keys::Esc});
  Finish();
  EXPECT_EQ(ClockNow().substr(11), "23:59:00");
}

TEST_F(TimeCheckTest, AnImpossibleDateIsRefusedAndTheFieldStaysOpen) {
  StartCheck();
  Press({keys::Enter});
  for (std::string_view date : {"310426", "010151", "AB1226"}) {
    Type(date);
    Press({keys::Enter});
    EXPECT_EQ(CursorPosition(), DateField) << date;
    EXPECT_FALSE(machine.Ended()) << date;
  }
  Press({keys::Esc});
  Finish();
  EXPECT_EQ(ClockNow().substr(0, 10), "2026-12-22");
}

}  // namespace
}  // namespace contest::testing
