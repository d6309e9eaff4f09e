// A contest by its own rules, driven as an operator drives it: rules files
// in the directory, --rules at start, the RULES command and its picker; the
// score on the screen, the points column and the new multipliers; the
// printed log, the report, Cabrillo read back by a strict reader and EDI;
// broken rules files refused with their line, nothing changed.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/contest_rules.h"
#include "e2e/log_file_text.h"
#include "e2e/logger_fixture.h"
#include "export/cabrillo_reader.h"
#include "platform/clock.h"

namespace e2e {
namespace {

constexpr int64_t Minute = 60'000'000'000;

std::string ShareFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(ZENTCLOG_SHARE_DIR) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ContestRulesTest : public LoggerTest {
 protected:
  ~ContestRulesTest() override { core::RulesFromCommandLine.clear(); }

  void CopyRules(const std::string& name) { machine.WriteFile(name + ".RUL", ShareFile(name + ".RUL")); }
  void Later(int minutes) { platform::AdvanceFakeClock(minutes * Minute); }
  std::string Score() { return Cells(72, 11, 7); }
  // The points column (window columns 53..57) and the mark behind it
  // (column 59) of a log window row.
  std::string Points(int row) { return LogRow(row).substr(52, 5); }
  std::string Mark(int row) { return LogRow(row).substr(58, 1); }
  void PrintLog() {
    Command("printlog");
    for (std::string_view answer : {"RULES TEST", "", "", "", "", ""}) {
      if (!answer.empty()) Type(answer);
      Press(keys::Enter);
    }
    Type("30");
    Press(keys::Enter);
    Idle();
  }
  // Every file the logs for the contest manager are made of.
  std::map<std::string, std::string> Logs() {
    std::map<std::string, std::string> files;
    for (const char* name : {"TEST.2M", "TEST.RE2", "TEST.70C", "TEST.RE3", "TEST_144.EDI", "TEST_432.EDI", "TEST.CBR",
                             "TEST.ADI", "TEST.144", "TEST.432"}) {
      files[name] = machine.ReadFile(name);
    }
    return files;
  }
};

// The same contest twice: with no rules at all, and with IARU_R1.RUL chosen
// by name. Every screen on the way and every file written are the same,
// byte for byte: the default rules are the logger as it always was.
TEST_F(ContestRulesTest, TheRegionOneRulesChosenByNameChangeNoScreenAndNoFile) {
  std::vector<std::string> screens;
  auto contest = [&](bool chosen) {
    std::vector<std::string> seen;
    if (chosen) {
      CopyRules("IARU_R1");
      core::RulesFromCommandLine = "IARU_R1";
    }
    WriteContest();
    Start();
    auto look = [&] {
      std::string screen;
      for (int row = 1; row <= 25; ++row) screen += Row(row) + "\n";
      seen.push_back(screen);
    };
    look();
    LogContact("dl1abc/p", "1", "jo62qm");
    look();
    LogContact("oe/dl1abc", "2", "jo62qm");  // a duplicate
    LogContact("pa0xx", "3", "jo22");        // a square only
    LogContact("oh2xyz", "4", "kp20le");
    look();
    Press(keys::AltDigit(3));
    Idle();
    LogContact("sp1abc", "1", "jo73aa");
    look();
    PrintLog();
    Press(keys::AltDigit(2));
    Idle();
    PrintLog();
    look();
    Command("edi");
    Command("cabrillo");
    Type("8iaru-r1-vhf");
    Press(keys::Enter);
    Idle();
    Command("adif");
    look();
    Quit();
    return seen;
  };
  std::vector<std::string> none = contest(false);
  std::map<std::string, std::string> noneLogs = Logs();
  // The second contest starts from the same empty directory.
  for (const auto& entry : std::filesystem::directory_iterator(machine.Directory())) {
    std::filesystem::remove_all(entry.path());
  }
  std::vector<std::string> chosen = contest(true);
  EXPECT_EQ(chosen, none);
  std::map<std::string, std::string> chosenLogs = Logs();
  for (const auto& [name, text] : noneLogs) {
    EXPECT_FALSE(text.empty()) << name;
    EXPECT_EQ(chosenLogs[name], text) << name;
  }
  EXPECT_TRUE(Contains(machine.ReadFile("TEST.LGD"), "RULES=IARU_R1\r\n"));
}

// ARRL June: 1 point a QSO on 144 MHz, 2 on 432; the grids of each band are
// the multipliers, all points times all grids. The exchange is the grid:
// no serial is asked for. On the screen SCORE is the contest's, the points
// column each contact's points with a mark for a new grid; the notice says
// it. Cabrillo carries the grids of both sides, claims the rules' score and
// passes the strict reader; EDI stays by the Region 1 rule and says so.
TEST_F(ContestRulesTest, ArrlJuneScoresOnTheScreenTheLogsAndCabrillo) {
  CopyRules("ARRL_JUN");
  core::RulesFromCommandLine = "ARRL_JUN";
  WriteContest("TEST", 2, "FN31PR");
  Start();
  EXPECT_TRUE(Contains(Cells(4, 9, 55), "MODE\xCD\xCD\xCDPT")) << "the points column of the rules";
  LogContact("w1aw", "", "fn31");
  EXPECT_EQ(Points(1), "    1");
  EXPECT_EQ(Mark(1), "*");
  EXPECT_TRUE(Contains(Row(25), "New multiplier FN31 (1 now)")) << Row(25);
  Later(5);
  LogContact("k1abc", "", "fn42ab");
  Later(5);
  LogContact("ve3/w1aw", "", "fn31");  // W1AW again, with a prefix: a duplicate
  EXPECT_EQ(Points(3), "    0");
  EXPECT_EQ(Mark(3), " ");
  Later(5);
  LogContact("n1xyz", "", "fn31");  // no new grid
  EXPECT_EQ(Points(4), "    1");
  EXPECT_EQ(Mark(4), " ");
  EXPECT_EQ(Score(), "      6") << "3 QSO points x 2 grids";
  Press(keys::AltDigit(3));
  Idle();
  Later(5);
  LogContact("w1aw", "", "fn31");
  EXPECT_EQ(Points(1), "    2");
  // 144: 3 points, FN31 FN42; 432: 2 points, FN31: 5 x 3.
  EXPECT_EQ(Score(), "     15");
  PrintLog();
  Press(keys::AltDigit(2));
  Idle();
  EXPECT_EQ(Score(), "     15") << "the contest's score on every band";
  PrintLog();
  Command("edi");
  Command("cabrillo");
  Press(keys::Enter);  // the rules' identifier, on the bar
  Idle();
  Quit();

  std::string cabrillo = machine.ReadFile("TEST.CBR");
  exports::testing::CabrilloLog read = exports::testing::ReadCabrillo(cabrillo, exports::testing::QsoTemplate::Grids);
  EXPECT_EQ(read.problems, std::vector<std::string>{}) << cabrillo;
  EXPECT_EQ(read.Value("CONTEST"), "ARRL-VHF-JUN");
  EXPECT_EQ(read.Value("CLAIMED-SCORE"), "15");
  EXPECT_TRUE(Contains(cabrillo, "SOAPBOX: Claimed 15 by the ARRL June VHF Contest rule: 5 QSO points x 3 squares = 15\r\n"))
      << cabrillo;
  ASSERT_EQ(read.qsos.size(), 5u);
  EXPECT_EQ(read.qsos[1].sentGrid, "FN31");
  EXPECT_EQ(read.qsos[1].grid, "FN42");
  EXPECT_EQ(read.qsos.back().band, "432");
  EXPECT_FALSE(Contains(machine.ReadFile("TEST.LGD"), "CONTEST-ID=")) << "the rules' own is not kept";

  std::string edi = machine.ReadFile("TEST_144.EDI");
  EXPECT_TRUE(Contains(edi, "The contest scores by ARRL_JUN (ARRL June VHF Contest), this file claims by the IARU "
                            "Region 1 rule\r\n"))
      << edi;

  std::string printed = machine.ReadFile("TEST.2M");
  EXPECT_TRUE(Contains(printed, "   Claimed score:      15 ")) << printed;
  EXPECT_TRUE(Contains(printed, "   Claimed 15 by the ARRL June VHF Contest rule: 5 QSO points x 3 squares = 15\r\n"))
      << printed;
  EXPECT_TRUE(Contains(printed, "   This band (144): 3 QSO points, 2 squares\r\n")) << printed;
  EXPECT_TRUE(Contains(machine.ReadFile("TEST.RE2"), "    TOTAT SCORE     -    15\r\n"));
  // The band log keeps its distance in the points field.
  std::string log144 = machine.ReadFile("TEST.144");
  ASSERT_EQ(log144.size(), 4u * 58);
  EXPECT_EQ(log144.substr(56, 2), std::string(2, '\0')) << "a square alone has no distance";
}

// A rules file with an error is refused with its name, the line and the
// reason, whether named at once or picked; nothing changes. A good one picked
// from the list is kept for the next start, and when it breaks before that
// start the contest goes on by the rules as they were.
// Rules chosen in the middle of a contest redraw the log window as the log
// has it: the contacts, the entry line, and nothing below it.
TEST_F(ContestRulesTest, RulesChosenMidContestLeaveTheRowsBelowTheEntryLineEmpty) {
  CopyRules("ARRL_JUN");
  WriteContest("TEST", 2, "FN31PR");
  Start();
  LogContact("w1aw", "1", "fn31pr");
  EXPECT_EQ(LogRow(3), std::string(LogRow(3).size(), ' ')) << "before: nothing below the entry line";
  Command("rulesarrljun");  // the call field takes no "_"
  EXPECT_TRUE(Contains(Row(25), "Scoring by ARRL_JUN")) << Row(25);
  EXPECT_EQ(Points(1), "    1");
  for (int row = 3; row <= 8; ++row) {
    EXPECT_EQ(LogRow(row), std::string(LogRow(row).size(), ' ')) << "row " << row << " below the entry line";
  }
}

TEST_F(ContestRulesTest, ABrokenRulesFileIsRefusedWithItsLineAndTheContestGoesOn) {
  CopyRules("CQWW_VHF");
  CopyRules("IARU_R1");
  machine.WriteFile("BAD.RUL", "TITLE = Bad\nBAND 144 1 0\nKM_ROUNDING = sideways\n");
  WriteContest("TEST", 2, "FN31PR");
  Start();
  LogContact("w1aw", "1", "fn31pr");
  std::string distance = Score();
  Command("rulesbad");
  EXPECT_TRUE(Contains(Row(25), "BAD.RUL line 3: KM_ROUNDING is one of DOWN")) << Row(25);
  EXPECT_EQ(Score(), distance);
  EXPECT_FALSE(machine.FileExists("TEST.LGD"));

  Command("rules");
  std::string picker;
  for (int row = 4; row <= 10; ++row) picker += Row(row) + "\n";
  EXPECT_TRUE(Contains(picker, "1. BAD       refused: line 3")) << picker;
  EXPECT_TRUE(Contains(picker, "2. CQWW_VHF  CQ World-Wide VHF Contest")) << picker;
  EXPECT_TRUE(Contains(picker, "3. IARU_R1   IARU Region 1")) << picker;
  Type("2");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Score(), "      2") << "2 points on 144 MHz x 1 grid";
  EXPECT_EQ(Points(1), "    2") << "the logged contact's points by the new rules";
  EXPECT_TRUE(Contains(machine.ReadFile("TEST.LGD"), "RULES=CQWW_VHF\r\n"));
  Quit();

  machine.WriteFile("CQWW_VHF.RUL", "TITLE = Edited\nBAND 144 1 0\nSCORE = everything\n");
  Start();
  EXPECT_TRUE(Contains(Row(25), "CQWW_VHF.RUL line 3: SCORE is one of")) << Row(25);
  EXPECT_EQ(Score(), "      2") << "scoring as before";
}

}  // namespace
}  // namespace e2e
