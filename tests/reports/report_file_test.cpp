#include "reports/report_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "harness/r1_points.h"
#include "logbook/totals.h"
#include "platform/format.h"
#include "reports/print_log.h"
#include "reports_fixture.h"
#include "screen/text_helpers.h"
#include "harness/must_write.h"

namespace reports::testing {
namespace {

std::string Rule(char character, int count) { return "    " + std::string(static_cast<std::size_t>(count), character); }

// The points a contact from the fixture's JN76TO claims.
int Claim(std::string_view loc) { return harness::R1Points("JN76TO", loc).value(); }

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
      "    TOTAT SCORE     -    1031",  // 678 + 353 km claimed, not the 812 + 458 the screen scored
      Rule('-', 72),
      "    CW(Qso)    -    1         SSB(Qso)  -    1",
      "    WKD(Loc)   -    2         ODX (km)  -   678",
      "    km/QSO     -   343.7      WKD TIME  -  02:05",  // 1031 / 3: the invalid contact divides too
      "    QSO lines 3: valid 2, duplicates 0, no full locator 0, invalid 1",
      "    Claimed 1031 by the IARU Region 1 rule: 111.2 km a degree between locator centres + 1",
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
      "     1 1402 DL1ABC         599 001  579 012  CW  JO62QM  678 km",
      "     2 1415 OK1KZ/P        59  002  57   012 SSB JN79US  353 km",
      Rule('=', 71),
  };
  EXPECT_EQ(Claim("JO62QM"), 678);
  EXPECT_EQ(Claim("JN79US"), 353);
  EXPECT_EQ(machine.ReadFile("TEST.RE2"), Joined(expected));
  EXPECT_EQ(EntryLineFrom8(10), "100.0% REP");  // fewer than ten: the search ran down to 2 km
}

// The list holds the contacts that claim 2 to 5000 km, longest first, equal
// claims in log order; the expected list is worked out here from the
// locators alone.
TEST_F(ReportFileTest, TheTopTenRunsFrom5000KmDownEqualDistancesInLogOrder) {
  const std::vector<std::pair<std::string, std::string>> worked = {
      {"SAME", "JN76TO"},  {"FAR", "RE78IR"},    {"EQUALA", "JO62QM"}, {"P1", "JO50JP"},   {"P2", "KP20LE"},
      {"P3", "IO91WM"},    {"EQUALB", "JO62QM"}, {"P4", "JN18DU"},     {"P5", "KN04AA"},   {"P6", "IO83AA"},
      {"P7", "JO65DQ"},    {"P8", "KO85AA"},     {"P9", "JN79US"},     {"P10", "JO89XI"},  {"P11", "IN80AA"},
      {"P12", "KM72AA"},   {"EQUALA/P", "JO50JP"}};
  std::vector<core::QsoRecord> contacts;
  for (const auto& [call, loc] : worked) contacts.push_back(Contact(call, "CW ", loc, 5000));
  contacts.push_back(Invalid(Contact("MARKED", "CW ", "JO62QM", 0)));
  contacts.back().Points = 4000;
  Log(contacts);
  core::CurrentIndex = 3;  // typed on a logged line: the whole log still counts
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });

  // EQUALA/P is a duplicate: nothing. SAME claims 1 km, FAR more than 5000.
  struct Expected {
    std::string call;
    int points;
  };
  std::vector<Expected> expected;
  for (const auto& [call, loc] : worked) {
    int points = Claim(loc);
    if (call != "EQUALA/P" && points >= 2 && points <= 5000) expected.push_back({call, points});
  }
  std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) { return a.points > b.points; });
  expected.resize(10);
  std::vector<std::string> lines = TopTen();
  ASSERT_EQ(lines.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(lines[i].substr(12, 8), screen::Padded(expected[i].call, 8)) << lines[i];
    EXPECT_TRUE(lines[i].ends_with(platform::FormatInt(expected[i].points, 4) + " km")) << lines[i];
  }
  // The search stopped after the tenth's distance.
  EXPECT_EQ(EntryLineFrom8(10),
            screen::Padded(platform::FormatFixed((5002 - expected[9].points) * 100.0 / 5000, 4, 1) + "% REP", 10));
}

TEST_F(ReportFileTest, TopTenLinesKeepTheirColumnsWhateverWasTyped) {
  core::QsoRecord typed = Contact("OK2KKW", "SSB", "JN99CL", 900, "1915", "045");
  typed.Rs = "57";
  typed.Rr = "5";
  core::QsoRecord aurora = Contact("LA9ZZ", "CW ", "JP50AA", 800, "1920", "1234");
  aurora.Rs = "59A";
  aurora.Rr = "57A";
  core::QsoRecord damaged = Contact("G4ABC", "CW", "IO91WM", 700, "1930", "7");
  Log({typed, aurora, damaged});
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });
  auto km = [](std::string_view loc) { return platform::FormatInt(Claim(loc), 4) + " km"; };
  EXPECT_EQ(TopTen(), (std::vector<std::string>{"     1 1920 LA9ZZ          59A 002  57A 1234 CW  JP50AA " + km("JP50AA"),
                                                "     2 1930 G4ABC          599 003  579 7    CW  IO91WM " + km("IO91WM"),
                                                "     3 1915 OK2KKW         57  001  5   045  SSB JN99CL " + km("JN99CL")}));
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
  EXPECT_EQ(lines[11], "    TOTAT SCORE     -    " + std::to_string(1000 * Claim("JO62QM")));
  EXPECT_EQ(lines[15], "    km/QSO     - " + platform::FormatFixed(Claim("JO62QM"), 7, 1) + "      WKD TIME  -  100:59");
  EXPECT_EQ(TopTen().front().substr(0, 18), "     1 1402 DL1ABC") << "equal claims in log order";
}

TEST_F(ReportFileTest, ALongCallAndDamagedDatesGiveDefinedLines) {
  core::QsoRecord first = Contact("SM6ABC", "CW ", "JO57AA", 1500);
  first.Date = "7OCT26";
  core::QsoRecord longCall = Contact("OH0/SM5ABCDE/P", "CW ", "KP03AA", 1500);
  core::QsoRecord last = Contact("SM5ABC", "CW ", "JO89XI", 20000);
  last.Date = "";
  Log({first, longCall, last});
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes); });
  std::vector<std::string> lines = FileLines("TEST.RE2");
  EXPECT_EQ(lines[1], "    CONTEST DATE    -    " + std::string(8, ' ') + " -> " + std::string(8, ' '));
  // A contact of no real date claims nothing, and so is not in the list.
  EXPECT_EQ(TopTen(), (std::vector<std::string>{"     1 1402 OH0/SM5ABCDE/P 599 002  579 012  CW  KP03AA " +
                                                platform::FormatInt(Claim("KP03AA"), 4) + " km"}));
}

}  // namespace
}  // namespace reports::testing
