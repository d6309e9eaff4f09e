#include "reports/report_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/must_write.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "logbook/totals.h"
#include "reports/print_log.h"
#include "reports_fixture.h"

namespace reports::testing {
namespace {

std::string Rule(char character, int count) { return "    " + std::string(static_cast<std::size_t>(count), character); }

class ReportFileTest : public ReportsTest {
 protected:
  ReportFileTest() {
    TxDescription = "IC-9700";
    TxPower = "100";
    RxDescription = "IC-9700";
    AntennaDescription = "2 x 9 el. Yagi";
    AntennaAsl = "1853";
  }
  // The lines of the report between its "TOP_10" rule and its closing rule.
  std::vector<std::string> TopTen(std::string_view name = "TEST.RE2") const {
    std::vector<std::string> lines = FileLines(name);
    auto first = std::find(lines.begin(), lines.end(), "    ---------------------");
    EXPECT_NE(first, lines.end());
    EXPECT_EQ(lines.back(), Rule('=', 71));
    if (first == lines.end()) return {};
    return {first + 1, lines.end() - 1};
  }
  // The squares block: the lines after "LOCATORS WKD :" and its underline,
  // up to the empty line.
  std::vector<std::string> SquareLines() const {
    std::vector<std::string> lines = FileLines("TEST.RE2");
    auto title = std::find(lines.begin(), lines.end(), "    LOCATORS WKD :");
    EXPECT_NE(title, lines.end());
    if (title == lines.end()) return {};
    auto end = std::find(title, lines.end(), "");
    return {title + 2, end};
  }
};

TEST_F(ReportFileTest, ASmallLogWithOneInvalidContactGivesTheWholeReport) {
  core::QsoRecord invalid = Invalid(Contact("9A2XY", "CW ", "JN75AA", 0, "1433", "021"));
  invalid.Points = 600;  // the mark alone keeps it out of the counts and the list
  Log({Contact("DL1ABC", "CW ", "JO62QM", 812, "1402", "012"), Contact("OK1KZ/P", "SSB", "JN79US", 458, "1415", "  12"),
       invalid});
  core::ActiveTimeTicks = 2 * 65535 + 5 * 1094 + 7;
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });

  const std::vector<std::string> expected = {
      "    C O N T E S T   -    IARU 144 MHZ",
      "    CONTEST DATE    -    07-10-26 -> 07-10-26",
      "    CALL            -    S57ABC",
      "    LOCATOR         -    JN76TO",
      "    BAND            -     144 MHz",
      "    OPERATOR(s)     -    S57ABC",
      "    HOME ADR        -    Trubarjeva 1, Ljubljana",
      "    PORTABLE ADRESS -    Krvavec",
      "    ASL             -    1853 m",
      "    CLASS           -    SINGLE-OP",
      "    TOTAL QSO       -    2",
      "    TOTAT SCORE     -    1870",
      Rule('-', 72),
      "    CW(Qso)    -    1         SSB(Qso)  -    1",
      "    WKD(Loc)   -    2         ODX (km)  -   812",
      "    km/QSO     -   623.3      WKD TIME  -  02:05",  // 1870 / 3: the invalid contact divides too
      "    QSO lines 3: valid 2, duplicates 0, no full locator 0, invalid 1",
      "    Claimed 1031 by the IARU Region 1 rule: km between locator centres + 1",  // 678 + 353 km
      Rule('-', 72),
      "    TX     :  IC-9700  100 W OUTP.",
      "    RX     :  IC-9700",
      "    ANT    :  2 x 9 el. Yagi",
      "    SOFT   :  ZENTLOG ver 5.45",
      Rule('=', 72),
      "",
      "    LOCATORS WKD :",
      "    --------------",
      "    JO62 =   1; JN79 =   1; ",
      "",
      "    TOP_10 by DISTANCE :",
      "    ---------------------",
      "     1 1402 DL1ABC         599 001  579 012  CW  JO62QM  812 km",
      "     2 1415 OK1KZ/P        59  002  57   012 SSB JN79US  458 km",
      Rule('=', 71),
  };
  EXPECT_EQ(machine.ReadFile("TEST.RE2"), Joined(expected));
  EXPECT_EQ(EntryLineFrom8(10), "100.0% REP");  // fewer than ten: the search ran down to 2 km
}

TEST_F(ReportFileTest, TheTopTenRunsFrom5000KmDownEqualDistancesInLogOrder) {
  std::vector<core::QsoRecord> contacts;
  auto add = [&](std::string_view call, int points) {
    contacts.push_back(Contact(call, "CW ", "JO62QM", static_cast<int16_t>(points)));
  };
  add("TWO", 2);
  add("TOP", 5000);
  add("EQUALA", 3000);
  add("OVER", 5001);
  add("HUGE", 20000);
  add("ZERO", 0);
  add("ONE", 1);
  add("P1200", 1200);
  add("EQUALB", 3000);
  for (int points : {900, 800, 700, 600, 500, 400, 300}) add("P" + std::to_string(points), points);
  contacts.push_back(Invalid(Contact("MARKED", "CW ", "JO62QM", 0)));
  contacts.back().Points = 4000;
  Log(contacts);
  core::CurrentIndex = 3;  // typed on a logged line: the whole log still counts
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });

  std::vector<std::string> calls;
  for (const std::string& line : TopTen()) calls.push_back(line.substr(4, 2) + " " + line.substr(12, 6));
  EXPECT_EQ(calls, (std::vector<std::string>{" 1 TOP   ", " 2 EQUALA", " 3 EQUALB", " 4 P1200 ", " 5 P900  ",
                                             " 6 P800  ", " 7 P700  ", " 8 P600  ", " 9 P500  ", "10 P400  "}));
  // The tenth is at 400 km: the search stopped after that distance.
  EXPECT_EQ(EntryLineFrom8(10), "92.0% REP ");
}

TEST_F(ReportFileTest, TopTenLinesKeepTheirColumnsWhateverWasTyped) {
  core::QsoRecord typed = Contact("OK2KKW", "SSB", "JN99CL", 900, "1915", "045");
  typed.Rs = "57";
  typed.Rr = "5";
  core::QsoRecord aurora = Contact("LA9ZZ", "CW ", "JP50AA", 800, "1920", "1234");
  aurora.Rs = "59A";
  aurora.Rr = "57A";
  core::QsoRecord damaged = Contact("G4ABC", "CW", "IO91", 700, "193", "7");
  Log({typed, aurora, damaged});
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });
  EXPECT_EQ(TopTen(), (std::vector<std::string>{"     1 1915 OK2KKW         57  001  5   045  SSB JN99CL  900 km",
                                                "     2 1920 LA9ZZ          59A 002  57A 1234 CW  JP50AA  800 km",
                                                "     3 193  G4ABC          599 003  579 7    CW  IO91    700 km"}));
}

TEST_F(ReportFileTest, EightSquaresGoSixToALineWithCountsFromTheWholeLog) {
  const std::vector<std::string> squares = {"JO62", "JN79", "JN75", "JO50", "JO41", "IO91", "KN09", "JN18"};
  std::vector<core::QsoRecord> contacts;
  for (std::size_t s = 0; s < squares.size(); ++s) {
    for (std::size_t n = 0; n <= s; ++n) contacts.push_back(Contact("DL1ABC", "CW ", squares[s] + "AA", 100));
  }
  Log(contacts);
  core::WorkedSquares[1].Count = 99;  // counts from an earlier report start again from zero
  core::CurrentIndex = 1;

  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });
  const std::vector<std::string> expected = {
      "    JO62 =   1; JN79 =   2; JN75 =   3; JO50 =   4; JO41 =   5; IO91 =   6; ", "    KN09 =   7; JN18 =   8; "};
  EXPECT_EQ(SquareLines(), expected);
  std::string first = machine.ReadFile("TEST.RE2");
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });  // PRINTLOG once more
  EXPECT_EQ(machine.ReadFile("TEST.RE2"), first);
  EXPECT_EQ(core::WorkedSquares[8].Count, 8);
}

TEST_F(ReportFileTest, SixSquaresEndTheirLineAndBeginAnEmptyOne) {
  std::vector<core::QsoRecord> contacts;
  for (std::string_view loc : {"JO62AA", "JN79AA", "JN75AA", "JO50AA", "JO41AA", "IO91AA"}) {
    contacts.push_back(Contact("DL1ABC", "CW ", loc, 100));
  }
  Log(contacts);
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });
  EXPECT_EQ(SquareLines(),
            (std::vector<std::string>{"    JO62 =   1; JN79 =   1; JN75 =   1; JO50 =   1; JO41 =   1; IO91 =   1; ",
                                      "    "}));
}

TEST_F(ReportFileTest, TheCountriesOfThePrintedLogGetALineAndABlockOfFiveToALine) {
  machine.WriteFile("EU_CTY.DAT", "DL ,DL,DK,\r\nOK ,OK,OL,\r\nSM ,SM,\r\nOH ,OH,\r\nG  ,G,M,\r\nF  ,F,\r\n");
  Log({Contact("DL1ABC", "CW ", "JO62QM", 800), Contact("OK1KZ", "CW ", "JN79US", 500),
       Contact("DK5XY", "CW ", "JO50AA", 700), Contact("SM6ABC", "CW ", "JO57AA", 900),
       Contact("OH2BH", "CW ", "KP20AA", 1500), Contact("G4ABC", "CW ", "IO91AA", 1200),
       Contact("F6XYZ", "CW ", "JN18AA", 1000), Invalid(Contact("OL9Z", "CW ", "JN79AA", 0))});
  CountCountriesForPrinting();
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });

  std::vector<std::string> lines = FileLines("TEST.RE2");
  EXPECT_EQ(lines[16], "    COUNTRIES  -    6");
  EXPECT_EQ(lines[17], "    QSO lines 8: valid 7, duplicates 0, no full locator 0, invalid 1");
  EXPECT_EQ(lines[19], Rule('-', 72));
  auto block = std::find(lines.begin(), lines.end(), "    COUNTRIES WKD :");
  ASSERT_NE(block, lines.end());
  EXPECT_EQ(std::vector<std::string>(block + 1, block + 5),
            (std::vector<std::string>{"    --------------",
                                      "    DL  -   2;   OK  -   1;   SM  -   1;   OH  -   1;   G   -   1;   ",
                                      "    F   -   1;   ", ""}));
  EXPECT_EQ(block[5], "    TOP_10 by DISTANCE :");
}

TEST_F(ReportFileTest, WithoutTheCountryFileThereIsNoCountryLineNorBlock) {
  LogMany(3);
  CountCountriesForPrinting();
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });
  std::string report = machine.ReadFile("TEST.RE2");
  EXPECT_EQ(report.find("COUNTRIES"), std::string::npos);
  EXPECT_EQ(FileLines("TEST.RE2")[18], Rule('-', 72));
}

TEST_F(ReportFileTest, On10GHzTheBandIs10368MHzAndTheFileTestRe8) {
  core::CurrentBand = 8;
  LogMany(1);
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });
  ASSERT_TRUE(machine.FileExists("TEST.RE8"));
  EXPECT_EQ(FileLines("TEST.RE8")[4], "    BAND            -    10368 MHz");
}

TEST_F(ReportFileTest, AnEmptyLogWritesNoReport) {
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });
  EXPECT_FALSE(machine.FileExists("TEST.RE2"));
}

// Counts and sums past the old widths: a square of a thousand contacts,
// a hundred hours of operating.
TEST_F(ReportFileTest, LargeCountsWidenTheirFields) {
  LogMany(1000);
  core::ActiveTimeTicks = 100 * 65535 + 59 * 1094;
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });
  EXPECT_EQ(SquareLines(), (std::vector<std::string>{"    JO62 = 1000; "}));
  std::vector<std::string> lines = FileLines("TEST.RE2");
  EXPECT_EQ(lines[10], "    TOTAL QSO       -    1000");
  EXPECT_EQ(lines[11], "    TOTAT SCORE     -    600500");  // 101 + ... + 1100
  EXPECT_EQ(lines[15], "    km/QSO     -   600.5      WKD TIME  -  100:59");
  EXPECT_EQ(TopTen().front().substr(0, 18), "     1 1402 DL1000");
}

TEST_F(ReportFileTest, ALongCallAndDamagedDatesGiveDefinedLines) {
  core::QsoRecord first = Contact("OH0/SM5ABCDE/P", "CW ", "KP03AA", 1500);
  first.Date = "7OCT26";
  core::QsoRecord last = Contact("SM5ABC", "CW ", "JO89XI", 20000);
  last.Date = "";
  Log({first, last});
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });
  std::vector<std::string> lines = FileLines("TEST.RE2");
  EXPECT_EQ(lines[1], "    CONTEST DATE    -    " + std::string(8, ' ') + " -> " + std::string(8, ' '));
  EXPECT_EQ(TopTen(), (std::vector<std::string>{"     1 1402 OH0/SM5ABCDE/P 599 001  579 012  CW  KP03AA 1500 km"}));
}

}  // namespace
}  // namespace reports::testing
