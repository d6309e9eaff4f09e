#include "reports/print_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/band_log.h"
#include "core/data/contest_header.h"
#include "harness/keys.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "reports_fixture.h"

namespace reports::testing {
namespace {

namespace keys = harness::keys;

const std::string Dashes68(68, '-');
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The dialog's window: interior columns 16..64, rows 8..22 of the screen.
std::string DialogCells(int column, int row, int count) { return harness::ScreenBytes(15 + column, 7 + row, count); }

class PrintLogTest : public ReportsTest {
 protected:
  // The three contacts of the small log: CW, SSB, and one marked invalid.
  static void LogSmall() {
    Log({Contact("DL1ABC", "CW ", "JO62QM", 812, "1402", "012"),
         Contact("OK1KZ/P", "SSB", "JN79US", 457, "1415", "003"),
         Invalid(Contact("9A2XY", "CW ", "JN75AA", 0, "1433", "021"))});
  }
  void StartDialog() {
    machine.Run([] { (void)RunPrintingDialog(); });
    ASSERT_TRUE(machine.WaitIdle());
  }
  // Six values, each closed by Enter.
  void TypeStation() {
    for (std::string_view value : {"IARU 144 MHZ", "IC-9700", "100", "IC-9700", "2 x 9 el. Yagi", "1853"}) {
      machine.Type(value);
      machine.Press(keys::Enter);
    }
  }
  void TypeLinesPerPage(std::string_view text) {
    machine.Type(text);
    machine.Press(keys::Enter);
    ASSERT_TRUE(machine.WaitIdle());
  }
  // The lines of the printable log TEST.2M from the first page header on.
  std::vector<std::string> LogPageLines(std::string_view name = "TEST.2M") const {
    std::vector<std::string> lines = FileLines(name);
    auto formFeed = std::find(lines.begin(), lines.end(), "\f");
    EXPECT_NE(formFeed, lines.end());
    return {formFeed + 1, lines.end()};
  }
  static std::vector<std::string> PageHeader(int page) {
    return {"", "   BAND : 144MHz               PAGE : " + std::to_string(page),          "",
            "", "   Nr    DATE     UTC MO    CALL          Rs  NRs Rr  NRr  LOC  POINTS", "  " + Dashes68};
  }
  static std::vector<std::string> PageTotal(std::string_view total) {
    return {"  " + Dashes68, Blanks(52) + "This page :  " + std::string(total)};
  }
};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(PrintLogTest, TheDialogAsksForTheTitleAndTheStationInItsWindow) {
  std::string before = harness::ScreenDump();
  StartDialog();
  TypeStation();
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_SCREEN("print_dialog_filled");
  TypeLinesPerPage("45");
  ASSERT_TRUE(machine.Ended());

  EXPECT_EQ(core::ContestTitle, "IARU 144 MHZ");
  EXPECT_EQ(TxDescription, "IC-9700");
  EXPECT_EQ(TxPower, "100");
  EXPECT_EQ(RxDescription, "IC-9700");
  EXPECT_EQ(AntennaDescription, "2 x 9 el. Yagi");
  EXPECT_EQ(AntennaAsl, "1853");
  EXPECT_EQ(LinesPerPage, 45);
  EXPECT_TRUE(StationDescribed);
  EXPECT_EQ(screen::OpenWindowCount(), 0);
  EXPECT_EQ(harness::ScreenDump(), before);  // the main screen is back
}

TEST_F(PrintLogTest, EnterAloneEmptiesEveryValueAndTheCoverShowsThemEmpty) {
  TxDescription = "OLD RIG";
  TxPower = "10";
  AntennaAsl = "300";
  StartDialog();
  machine.Press(keys::Enter, 6);
  TypeLinesPerPage("30");
  ASSERT_TRUE(machine.Ended());
  for (std::string_view value : {core::ContestTitle.View(), TxDescription.View(), TxPower.View(), RxDescription.View(),
                                 AntennaDescription.View(), AntennaAsl.View()}) {
    EXPECT_EQ(value, "");
  }

  ASSERT_TRUE(platform::SetProgramDate(2027, 3, 5));
  WriteContestLogFile();
  std::vector<std::string> lines = FileLines("TEST.2M");
  ASSERT_GT(lines.size(), 60u);
  EXPECT_EQ(lines[4], "        ");
  EXPECT_EQ(lines[42], "   TX         : " + Blanks(36) + "  Power:  W");
  EXPECT_EQ(lines[43], "   RX         : " + Blanks(36));
  EXPECT_EQ(lines[44], "   Antenna(s) : " + Blanks(36) + "  Height:  m (asl)");
  EXPECT_EQ(lines[58], "   Date: 5-3-2027       Signature (first operator) .......................");
}

TEST_F(PrintLogTest, TypingBeyondAFieldsMaximumIsDropped) {
  StartDialog();
  for (int field = 0; field < 6; ++field) {
    machine.Type(std::string(40, static_cast<char>('A' + field)));
    machine.Press(keys::Enter);
  }
  TypeLinesPerPage("30");
  ASSERT_TRUE(machine.Ended());
  EXPECT_EQ(core::ContestTitle, std::string(35, 'A'));
  EXPECT_EQ(TxDescription, std::string(35, 'B'));
  EXPECT_EQ(TxPower, "CCCC");
  EXPECT_EQ(AntennaAsl, "FFFF");
}

TEST_F(PrintLogTest, LinesPerPageOutsideThirtyToSeventyOrNotANumberIsAskedAgain) {
  for (std::string_view accepted : {"30", "70"}) {
    SCOPED_TRACE(accepted);
    StartDialog();
    machine.Press(keys::Enter, 6);
    for (std::string_view refused : {"29", "71", "x", "", "3O"}) {
      TypeLinesPerPage(refused);
      EXPECT_FALSE(machine.Ended()) << refused;
      EXPECT_EQ(DialogCells(23, 14, 3), "   ") << "the field is blanked for the next try";
      EXPECT_EQ(DialogCells(5, 14, 42), "Lines  /  page" + Blanks(13) + "(range 30 - 70)");
    }
    TypeLinesPerPage(accepted);
    EXPECT_TRUE(machine.Ended());
    EXPECT_EQ(std::to_string(LinesPerPage), accepted);
  }
}

TEST_F(PrintLogTest, PrintingASmallLogWritesTheCoverAndOnePageByteForByte) {
  LogSmall();
  machine.WriteFile("EU_CTY.DAT", "DL ,DL,DK,\r\nOK ,OK,OL,\r\n9A ,9A,\r\n");
  machine.Run([] { (void)PrintContestLog(); });
  TypeStation();
  machine.Type("30");
  machine.Press(keys::Enter);
  ASSERT_TRUE(machine.WaitEnded());

  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "",
      "        IARU 144 MHZ",
      "   " + Dashes68,
      "        CONTEST MANAGER",
      "",
      "",
      "    Call sign...................        Locator........................",
      "",
      "    Section  ...................        Claimed score..................",
      "",
      "    Number of contacts...............   Correction.....................",
      "",
      "                                        Final score....................",
      "",
      "   " + Dashes68,
      "",
      "",
      "",
      "",
      "   CONTEST PARTICIPANT",
      "",
      "   Contest date: 07-10-26 til 07-10-26   Call sign used: S57ABC",
      "   Locator: JN76TO",
      "",
      "   Location of station: ",
      "   Portable:  Krvavec",
      "",
      "   Section:  SINGLE-OP",
      "",
      "   Band:     144MHz",
      "",
      "   Name first operator: S57ABC     Call sign:",
      "",
      "   Adress: Trubarjeva 1, Ljubljana",
      "",
      "   Other operators:",
      "",
      "   Station",
      "  =========",
      "   TX         : IC-9700" + Blanks(29) + "  Power: 100 W",
      "   RX         : IC-9700" + Blanks(29),
      "   Antenna(s) : 2 x 9 el. Yagi" + Blanks(22) + "  Height: 1853 m (asl)",
      "   Software   : ZENTLOG 5.45",
      "",
      "   Claimed score:    1269            Best DX  : 812 km",
      "   Numbers of Contacts:    3         Countries:  2   LOC SQR: 2",
      "",
      "",
      "",
      "   Declaration:",
      "",
      "   I  herby  certify  that  this  station  was  operated within the rules",
      "   and  spirit of the contest  and within  the terms of the license.",
      "",
      "",
      "   Date: 22-12-2026       Signature (first operator) .......................",
      "\f",
      "",
      "   BAND : 144MHz               PAGE : 2",
      "",
      "",
      "   Nr    DATE     UTC MO    CALL          Rs  NRs Rr  NRr  LOC  POINTS",
      "  " + Dashes68,
      "    1  07-10-26  1402 CW   DL1ABC         599 001 579 012 JO62QM   812",
      "    2  07-10-26  1415 SSB  OK1KZ/P        59  002 57  003 JN79US   457",
      "    3  07-10-26  1433 CW   9A2XY          599 003 579 021 CANCELLED!",
      "  " + Dashes68,
      "                                                    This page :   1269",
  };
  EXPECT_EQ(machine.ReadFile("TEST.2M"), Joined(expected));
  EXPECT_EQ(EntryLineFrom8(9), "75.0% LOG");  // after contact 3 of the 4 records
  EXPECT_EQ(refdata::CountriesWorked.Number, 2);
  EXPECT_TRUE(refdata::CountryTable.empty());
}

TEST_F(PrintLogTest, TwentyFiveContactsAtThirtyLinesFillOnePage) {
  LogMany(25);
  LinesPerPage = 30;
  WriteContestLogFile();
  std::vector<std::string> pages = LogPageLines();
  std::vector<std::string> expected = PageHeader(2);
  for (int i = 1; i <= 25; ++i) expected.push_back(pages[5 + static_cast<std::size_t>(i)]);
  EXPECT_EQ(pages, expected + PageTotal(" 2825"));  // 101 + ... + 125
}

TEST_F(PrintLogTest, SixtyContactsAtThirtyLinesGiveTwoFullPagesAndAnEmptyThird) {
  LogMany(60);
  LinesPerPage = 30;
  WriteContestLogFile();
  std::vector<std::string> pages = LogPageLines();
  auto contacts = [&](std::size_t first, std::size_t count) {
    return std::vector<std::string>(pages.begin() + static_cast<long>(first),
                                    pages.begin() + static_cast<long>(first + count));
  };
  std::vector<std::string> expected =
      PageHeader(2) + contacts(6, 30) + PageTotal(" 3465") + std::vector<std::string>{"\f"} + PageHeader(3) +
      contacts(45, 30) + PageTotal(" 4365") + std::vector<std::string>{"\f"} + PageHeader(4) + PageTotal("    0");
  EXPECT_EQ(pages, expected);
  EXPECT_EQ(pages[6].substr(0, 5), "    1");
  EXPECT_EQ(pages[74].substr(0, 5), "   60");
}

TEST_F(PrintLogTest, AnEmptyLogGivesBlankDatesAndThePageTwoHeaderOnly) {
  WriteContestLogFile();
  std::vector<std::string> lines = FileLines("TEST.2M");
  ASSERT_GT(lines.size(), 24u);
  EXPECT_EQ(lines[24], "   Contest date: " + Blanks(8) + " til " + Blanks(8) + "   Call sign used: S57ABC");
  EXPECT_EQ(LogPageLines(), PageHeader(2));
  EXPECT_EQ(machine.ReadFile("TEST.2M").find('\0'), std::string::npos);
}

TEST_F(PrintLogTest, On1296MHzTheTitleEndsIn1_2GHzAndTheFileIsTest23C) {
  core::CurrentBand = 4;
  LogMany(1);
  StartDialog();
  EXPECT_EQ(harness::ScreenBytes(15, 7, 51),
            "\xC9" + std::string(9, '\xCD') + " CONTEST  LOG  PRINTING 1.2GHZ " + std::string(9, '\xCD') + "\xBB");
  machine.Press(keys::Enter, 6);
  TypeLinesPerPage("30");
  ASSERT_TRUE(machine.Ended());
  WriteContestLogFile();
  ASSERT_TRUE(machine.FileExists("TEST.23C"));
  EXPECT_FALSE(machine.FileExists("TEST.2M"));
  std::vector<std::string> lines = FileLines("TEST.23C");
  EXPECT_EQ(lines[32], "   Band:     1.2GHz");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "   BAND : 1.2GHz               PAGE : 2"), lines.end());
}

// Damaged or extreme records still print as lines of the page: a call of 14
// characters keeps its column, a date that is not six digits prints blank,
// control bytes print as "?", and the page total does not wrap at 16 bits.
TEST_F(PrintLogTest, ExtremeAndDamagedRecordsPrintAsDefinedLines) {
  core::QsoRecord longCall = Contact("OH0/SM5ABCDE/P", "CW ", "KP03AA", 20000);
  core::QsoRecord shortDate = Contact("G4ABC", "CW ", "IO91AA", 0);
  shortDate.Date = "1210";
  core::QsoRecord letters = Contact("F\rX\f1\x7F", "CW ", "JN18AA", 20000);
  letters.Date = "07OCT6";
  core::QsoRecord nulDate = Contact("PA1A", "CW ", "JO22AA", 20000);
  nulDate.Date.length = 6;
  nulDate.Date.chars.fill('\0');
  Log({longCall, shortDate, letters, nulDate});
  WriteContestLogFile();

  std::vector<std::string> pages = LogPageLines();
  ASSERT_EQ(pages.size(), 12u);
  EXPECT_EQ(pages[6], "    1  07-10-26  1402 CW   OH0/SM5ABCDE/P 599 001 579 012 KP03AA 20000");
  EXPECT_EQ(pages[7], "    2  " + Blanks(8) + "  1402 CW   G4ABC          599 002 579 012 IO91AA     0");
  EXPECT_EQ(pages[8], "    3  " + Blanks(8) + "  1402 CW   F?X?1?         599 003 579 012 JN18AA 20000");
  EXPECT_EQ(pages[9], "    4  " + Blanks(8) + "  1402 CW   PA1A           599 004 579 012 JO22AA 20000");
  EXPECT_EQ(pages[11], Blanks(52) + "This page :  60000");
  EXPECT_EQ(machine.ReadFile("TEST.2M").find('\0'), std::string::npos);
}

TEST_F(PrintLogTest, SeventyContactsOf20000KmTotalOverA16BitPage) {
  std::vector<core::QsoRecord> contacts(70, Contact("SM5ABC", "CW ", "JO89XI", 20000));
  Log(contacts);
  LinesPerPage = 70;
  WriteContestLogFile();
  std::vector<std::string> lines = FileLines("TEST.2M");
  auto total = std::find(lines.begin(), lines.end(), Blanks(52) + "This page :  1400000");
  EXPECT_NE(total, lines.end());
  EXPECT_EQ(lines.back(), Blanks(52) + "This page :      0");
  EXPECT_EQ(lines[47], "   Claimed score: 1400000            Best DX  : 20000 km");
}

}  // namespace
}  // namespace reports::testing
