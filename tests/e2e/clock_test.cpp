// The clock on the main screen and in the stamps: the program's UTC, with
// the correction of the time check, kept over a restart and said so.
#include <string>

#include "e2e/logger_fixture.h"
#include "platform/clock.h"

namespace e2e {
namespace {

class ClockTest : public LoggerTest {
 protected:
  void SetUp() override {
    WriteContest();
    Start();
  }
};

TEST_F(ClockTest, ACorrectionOfTheTimeCheckStaysOverARestart) {
  Press(keys::Alt('t'));
  Type("1234");
  Press(keys::Enter, 2);
  Idle();
  Quit();

  // A new run begins on the system's clock; the contest directory has the correction.
  platform::SetClockOffsetNanoseconds(0);
  Start();
  machine.Ticks(1);
  EXPECT_EQ(Cells(71, 1, 8), "12:34:00");
  EXPECT_NE(Row(25).find("UTC corrected by +2040.000 s, as set before (CLOCK.DAT)"), std::string::npos) << Row(25);
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.144").substr(13, 4), "1234") << "the contact's stamp";
}

}  // namespace
}  // namespace e2e
