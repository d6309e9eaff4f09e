#include "reports/print_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/keys.h"
#include "harness/r1_points.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "reports/log_details.h"
#include "reports_fixture.h"
#include "harness/must_write.h"

namespace reports::testing {
namespace {

namespace keys = harness::keys;

const std::string Dashes68(68, '-');
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The points a contact from the fixture's JN76TO claims.
int Claim(std::string_view loc) { return harness::R1Points("JN76TO", loc).value(); }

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
  EXPECT_EQ(screen::OpenWindowCount(), 0);
  EXPECT_EQ(harness::ScreenDump(), before);  // the main screen is back
}

// What PRINTLOG was given on each band stays in TEST.LGD for that band's
// EDI file, whatever was printed on the other bands since.
TEST_F(PrintLogTest, EachBandKeepsItsOwnStationInTheLogDetailsFile) {
  machine.WriteFile("TEST.LGD", "CONTEST-ID=CQ-VHF\r\n");
  LogSmall();
  auto print = [&](std::initializer_list<std::string_view> values) {
    machine.Run([] {
      harness::MustWrite([](platform::FileWrites& writes) { EXPECT_EQ(PrintContestLog(writes), PrintingDialogExit::Done); });
    });
    for (std::string_view value : values) {
      machine.Type(value);
      machine.Press(keys::Enter);
    }
    machine.Type("30");
    machine.Press(keys::Enter);
    ASSERT_TRUE(machine.WaitEnded());
  };
  print({"IARU 144 MHZ", "IC-9700", "100", "IC-9700", "2x 11 el. Yagi", "350"});
  core::CurrentBand = 3;
  print({"IARU 432 MHZ", "IC-9700", "75", "IC-9700", "21 el. Yagi", "352"});

  EXPECT_EQ(machine.ReadFile("TEST.LGD"), Joined({"CONTEST-ID=CQ-VHF", "[144]", "TITLE=IARU 144 MHZ", "TX=IC-9700",
                                                  "POWER=100", "RX=IC-9700", "ANTENNA=2x 11 el. Yagi", "ASL=350",
                                                  "[432]", "TITLE=IARU 432 MHZ", "TX=IC-9700", "POWER=75",
                                                  "RX=IC-9700", "ANTENNA=21 el. Yagi", "ASL=352"}));
  ResetStationDescription();  // as after a restart
  LogDetails details = ReadLogDetails();
  EXPECT_EQ(details.ContestId, "CQ-VHF");
  EXPECT_EQ(details.Bands[2].Power, "100");
  EXPECT_EQ(details.Bands[3].Antenna, "21 el. Yagi");
  EXPECT_FALSE(details.Bands[1].Described);
}

// The dialog starts from the values kept: Enter alone keeps each one, the
// first character typed replaces it, Backspace edits it.
TEST_F(PrintLogTest, EnterAloneKeepsEveryValueTypingReplacesIt) {
  TxDescription = "OLD RIG";
  TxPower = "10";
  AntennaAsl = "300";
  StartDialog();
  EXPECT_EQ(DialogCells(21, 2, 13), "IARU 144 MHZ ") << "shown in its field";
  machine.Press(keys::Enter);  // the title as it is
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_EQ(DialogCells(15, 5, 8), "OLD RIG ");
  machine.Type("IC-705");  // replaces OLD RIG
  machine.Press(keys::Enter);
  machine.Press(keys::Backspace);  // 10 becomes 1
  machine.Type("5");
  machine.Press(keys::Enter, 4);  // power, RX, antenna, ASL
  TypeLinesPerPage("30");
  ASSERT_TRUE(machine.Ended()) << harness::ScreenDump();
  EXPECT_EQ(core::ContestTitle, "IARU 144 MHZ");
  EXPECT_EQ(TxDescription, "IC-705");
  EXPECT_EQ(TxPower, "15");
  EXPECT_EQ(RxDescription, "");
  EXPECT_EQ(AntennaAsl, "300");
}

// What PRINTLOG was given on this band before a restart comes back from
// NAME.LGD: Enter through the dialog keeps it, for the cover and the next
// EDI file alike.
TEST_F(PrintLogTest, AfterARestartTheDialogStartsFromWhatTheBandKept) {
  LogSmall();
  machine.WriteFile("TEST.LGD", Joined({"[144]", "TITLE=IARU 144 MHZ", "TX=IC-9700", "POWER=100", "RX=IC-9700",
                                        "ANTENNA=2x 11 el. Yagi", "ASL=350", "[432]", "TITLE=IARU 432 MHZ",
                                        "TX=IC-905", "POWER=10", "RX=IC-905", "ANTENNA=21 el.", "ASL=352"}));
  core::ContestTitle = "";  // as the parameter file may have lost it
  machine.Run([] {
      harness::MustWrite([](platform::FileWrites& writes) { EXPECT_EQ(PrintContestLog(writes), PrintingDialogExit::Done); });
    });
  machine.Press(keys::Enter, 6);
  machine.Type("30");
  machine.Press(keys::Enter);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(core::ContestTitle, "IARU 144 MHZ");
  EXPECT_EQ(AntennaDescription, "2x 11 el. Yagi");
  std::vector<std::string> lines = FileLines("TEST.2M");
  EXPECT_EQ(lines[42], "   TX         : IC-9700" + Blanks(29) + "  Power: 100 W");
  LogDetails details = ReadLogDetails();
  EXPECT_EQ(details.Bands[2].Power, "100") << "kept, not emptied";
  EXPECT_EQ(details.Bands[2].Antenna, "2x 11 el. Yagi");
  EXPECT_EQ(details.Bands[3].Tx, "IC-905") << "the other band untouched";
}

TEST_F(PrintLogTest, EmptyValuesLeaveTheCoverEmpty) {
  core::ContestTitle = "";
  StartDialog();
  machine.Press(keys::Enter, 6);
  TypeLinesPerPage("30");
  ASSERT_TRUE(machine.Ended());
  for (std::string_view value : {core::ContestTitle.View(), TxDescription.View(), TxPower.View(), RxDescription.View(),
                                 AntennaDescription.View(), AntennaAsl.View()}) {
    EXPECT_EQ(value, "");
  }

  ASSERT_TRUE(platform::SetProgramDate(2027, 3, 5));
  harness::MustWrite([&](platform::FileWrites& writes) { WriteContestLogFile(writes); });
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
  machine.Run([] { harness::MustWrite([](platform::FileWrites& writes) { (void)PrintContestLog(writes); }); });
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
      "   Claimed score:    1031            Best DX  : 678 km",  // 678 + 353 km by the IARU rule
      "   Numbers of Contacts:    3         Countries:  2   LOC SQR: 2",
      "   Claimed 1031 by the IARU Region 1 rule: 111.2 km a degree between locator centres + 1",
      "   QSO lines 3: valid 2, duplicates 0, no full locator 0, invalid 1",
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
      "    1  07-10-26  1402 CW   DL1ABC         599 001 579 012  JO62QM   678",
      "    2  07-10-26  1415 SSB  OK1KZ/P        59  002 57  003  JN79US   353",
      "    3  07-10-26  1433 CW   9A2XY          599 003 579 021  CANCELLED!",
      "  " + Dashes68,
      "                                                    This page :   1031",
  };
  // The points column claims what the cover claims, contact by contact,
  // not the distances the screen scored (812 and 457 km).
  EXPECT_EQ(Claim("JO62QM") + Claim("JN79US"), 1031);
  EXPECT_EQ(machine.ReadFile("TEST.2M"), Joined(expected));
  EXPECT_EQ(EntryLineFrom8(9), "75.0% LOG");  // after contact 3 of the 4 records
  EXPECT_EQ(refdata::CountriesWorked.Number, 2);
  EXPECT_TRUE(refdata::CountryTable.empty());
}

TEST_F(PrintLogTest, TwentyFiveContactsAtThirtyLinesFillOnePage) {
  LogMany(25);
  LinesPerPage = 30;
  harness::MustWrite([&](platform::FileWrites& writes) { WriteContestLogFile(writes); });
  std::vector<std::string> pages = LogPageLines();
  std::vector<std::string> expected = PageHeader(2);
  for (int i = 1; i <= 25; ++i) expected.push_back(pages[5 + static_cast<std::size_t>(i)]);
  EXPECT_EQ(pages, expected + PageTotal(platform::FormatInt(25 * Claim("JO62QM"), 5)));
  EXPECT_TRUE(pages[6].ends_with("JO62QM " + platform::FormatInt(Claim("JO62QM"), 5))) << pages[6];
}

TEST_F(PrintLogTest, SixtyContactsAtThirtyLinesGiveTwoFullPagesAndAnEmptyThird) {
  LogMany(60);
  LinesPerPage = 30;
  harness::MustWrite([&](platform::FileWrites& writes) { WriteContestLogFile(writes); });
  std::vector<std::string> pages = LogPageLines();
  auto contacts = [&](std::size_t first, std::size_t count) {
    return std::vector<std::string>(pages.begin() + static_cast<long>(first),
                                    pages.begin() + static_cast<long>(first + count));
  };
  std::vector<std::string> expected =
      PageHeader(2) + contacts(6, 30) + PageTotal(platform::FormatInt(30 * Claim("JO62QM"), 5)) +
      std::vector<std::string>{"\f"} + PageHeader(3) + contacts(45, 30) +
      PageTotal(platform::FormatInt(30 * Claim("JO62QM"), 5)) + std::vector<std::string>{"\f"} + PageHeader(4) +
      PageTotal("    0");
  EXPECT_EQ(pages, expected);
  EXPECT_EQ(pages[6].substr(0, 5), "    1");
  EXPECT_EQ(pages[74].substr(0, 5), "   60");
}

TEST_F(PrintLogTest, AnEmptyLogGivesBlankDatesAndThePageTwoHeaderOnly) {
  harness::MustWrite([&](platform::FileWrites& writes) { WriteContestLogFile(writes); });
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
  harness::MustWrite([&](platform::FileWrites& writes) { WriteContestLogFile(writes); });
  ASSERT_TRUE(machine.FileExists("TEST.23C"));
  EXPECT_FALSE(machine.FileExists("TEST.2M"));
  std::vector<std::string> lines = FileLines("TEST.23C");
  EXPECT_EQ(lines[32], "   Band:     1.2GHz");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "   BAND : 1.2GHz               PAGE : 2"), lines.end());
}

// Damaged or extreme records still print as lines of the page: a call of 14
// characters keeps its column, a date that is not six digits prints blank
// and claims nothing, control bytes print as "?".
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
  harness::MustWrite([&](platform::FileWrites& writes) { WriteContestLogFile(writes); });

  std::vector<std::string> pages = LogPageLines();
  ASSERT_EQ(pages.size(), 12u);
  std::string kp03 = platform::FormatInt(Claim("KP03AA"), 5);
  EXPECT_EQ(pages[6], "    1  07-10-26  1402 CW   OH0/SM5ABCDE/P 599 001 579 012  KP03AA " + kp03);
  EXPECT_EQ(pages[7], "    2  " + Blanks(8) + "  1402 CW   G4ABC          599 002 579 012  IO91AA     0");
  EXPECT_EQ(pages[8], "    3  " + Blanks(8) + "  1402 CW   F?X?1?         599 003 579 012  JN18AA     0");
  EXPECT_EQ(pages[9], "    4  " + Blanks(8) + "  1402 CW   PA1A           599 004 579 012  JO22AA     0");
  EXPECT_EQ(pages[11], Blanks(52) + "This page :  " + kp03);
  EXPECT_EQ(machine.ReadFile("TEST.2M").find('\0'), std::string::npos);
}

// Whatever was typed, every field of a contact line starts under its
// heading: reports of two characters, aurora reports, serials of four
// digits both ways, a short locator or none.
TEST_F(PrintLogTest, EveryFieldOfAContactLineStaysInItsColumn) {
  LogMany(997);
  core::QsoRecord typed = Contact("OK2KKW", "SSB", "JN99CL", 183, "1915", "045");
  typed.Rs = "57";
  typed.Rr = "555";
  core::QsoRecord aurora = Contact("LA9ZZ", "CW ", "JP50AA", 1400, "1920", "1234");
  aurora.Rs = "59A";
  aurora.Rr = "57A";
  Log({Contact("DL0GTH", "SSB", "JO50JP", 363, "1914", "012"), typed, Contact("G4ABC", "CW ", "", 0, "1930"),
       Contact("PA0XX", "CW ", "JO22", 0, "1931", "7"), aurora, Invalid(Contact("9A2XY", "SSB", "JN75AA", 0, "1933"))});
  LinesPerPage = 70;
  harness::MustWrite([&](platform::FileWrites& writes) { WriteContestLogFile(writes); });

  std::vector<std::string> pages = LogPageLines();
  const std::vector<std::string> expected = {
      "  998  07-10-26  1914 SSB  DL0GTH         59  998 57  012  JO50JP " + platform::FormatInt(Claim("JO50JP"), 5),
      "  999  07-10-26  1915 SSB  OK2KKW         57  999 555 045  JN99CL " + platform::FormatInt(Claim("JN99CL"), 5),
      " 1000  07-10-26  1930 CW   G4ABC          5991000 579 012             0",
      " 1001  07-10-26  1931 CW   PA0XX          5991001 579 7    JO22       0",
      " 1002  07-10-26  1920 CW   LA9ZZ          59A1002 57A 1234 JP50AA " + platform::FormatInt(Claim("JP50AA"), 5),
      " 1003  07-10-26  1933 SSB  9A2XY          59 1003 57  012  CANCELLED!",
  };
  auto first = std::find(pages.begin(), pages.end(), expected.front());
  ASSERT_NE(first, pages.end());
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(expected.size())), expected);
  // The report, the received report and serial and the locator each start
  // in the column of their heading, behind a blank; the serial sent fills
  // the four columns up to the received report (a four-digit one touches a
  // three-character report, as the heading leaves no column between them).
  const std::string heading = pages[4];
  for (auto [column, label] : {std::pair{42, "Rs"}, {50, "Rr"}, {54, "NRr"}, {59, "LOC"}}) {
    EXPECT_EQ(heading.substr(static_cast<std::size_t>(column), std::string_view(label).size()), label);
    for (const std::string& line : expected) EXPECT_EQ(line[static_cast<std::size_t>(column) - 1], ' ') << line;
  }
}

// Seventy stations on the far side of the earth: a page total and a claim
// far beyond 16 bits.
TEST_F(PrintLogTest, SeventyContactsOnTheFarSideTotalOverA16BitPage) {
  std::vector<core::QsoRecord> contacts;
  for (int i = 1; i <= 70; ++i) contacts.push_back(Contact("ZL" + std::to_string(i) + "AB", "CW ", "RE78IR", 19000));
  contacts.push_back(Contact("ZL1AB/P", "CW ", "RE78IR", 19000));  // a duplicate: 0
  Log(contacts);
  LinesPerPage = 70;
  harness::MustWrite([&](platform::FileWrites& writes) { WriteContestLogFile(writes); });
  std::vector<std::string> lines = FileLines("TEST.2M");
  int each = Claim("RE78IR");
  ASSERT_GT(each, 17000);
  auto total = std::find(lines.begin(), lines.end(), Blanks(52) + "This page :  " + std::to_string(70 * each));
  EXPECT_NE(total, lines.end());
  EXPECT_EQ(lines.back(), Blanks(52) + "This page :      0");
  EXPECT_EQ(lines[47], "   Claimed score: " + std::to_string(70 * each) + "            Best DX  : " +
                           std::to_string(each) + " km");
}

}  // namespace
}  // namespace reports::testing
