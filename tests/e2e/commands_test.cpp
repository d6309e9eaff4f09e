// Commands typed into the call field.
#include "e2e/logger_fixture.h"

namespace e2e {
namespace {

class CommandsTest : public LoggerTest {
 protected:
  void SetUp() override {
    WriteContest();
    Start();
  }
};

TEST_F(CommandsTest, SettingsShowInTheStatusPanel) {
  Command("chk");
  EXPECT_EQ(Cells(53, 7, 3), "ON ");
  Command("chk");
  EXPECT_EQ(Cells(53, 7, 3), "OFF");
  Command("dbaseon");
  EXPECT_EQ(Cells(47, 7, 3), "ON ");
  Command("dbaseoff");
  EXPECT_EQ(Cells(47, 7, 3), "OFF");
  EXPECT_EQ(Cells(9, 10, 8), "        ") << "the call field is cleared after a command";
}

TEST_F(CommandsTest, AuroraGivesTheNewEntryItsReports) {
  Command("aurora");
  EXPECT_EQ(Cells(24, 10, 3), "59A");
  EXPECT_EQ(Cells(33, 10, 3), "59A");
  Command("aurora");
  EXPECT_EQ(Cells(24, 10, 3), "59 ");
}

TEST_F(CommandsTest, MemoryLeftShowsOnTheBottomLine) {
  LogContact("dl1abc", "5", "jo62qm");
  Command("mem");
  EXPECT_NE(Row(25).find("  Memory available for 9998 QSO`s"), std::string::npos);
  Command("dbleft");
  EXPECT_NE(Row(25).find("  Memory available for 8999 DB record`s"), std::string::npos);
}

TEST_F(CommandsTest, HelpOpensThePagesAndEscClosesThem) {
  Command("help");
  EXPECT_NE(Row(2).find("IMPORTANT!!! - be sure you have STACKS=8,256 in your CONFIG.SYS"), std::string::npos);
  EXPECT_NE(Row(4).find("  C O M M A N D S             PAGE 1"), std::string::npos);
  machine.Ticks(11 * 13);  // two clock refreshes
  EXPECT_EQ(Cells(71, 1, 8), std::string(8, '\xCD')) << "the clock stays off the help frame";
  Press(keys::Esc);
  Idle();
  EXPECT_NE(Row(9).find("UTC"), std::string::npos);
  machine.Ticks(11 * 7);
  std::string clock = Cells(71, 1, 8);
  EXPECT_EQ(clock.substr(2, 1) + clock.substr(5, 1), "::") << "the clock runs on the main screen: " << clock;
}

}  // namespace
}  // namespace e2e
