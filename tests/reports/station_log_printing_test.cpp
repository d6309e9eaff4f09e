// A position of a station prints the whole station's log from records and
// totals of its own: the log in memory and the band's totals stay the
// position's, and the printout holds the station's contacts and figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/must_write.h"
#include "logbook/band_log.h"
#include "logbook/qso_record.h"
#include "logbook/totals.h"
#include "refdata/country_table.h"
#include "reports/print_log.h"
#include "reports/printed_log.h"
#include "reports/report_file.h"
#include "reports_fixture.h"

namespace reports::testing {
namespace {

// Every total and every square with its count, as text to compare.
std::string TotalsText(const core::Totals& totals) {
  std::string text = "ssb " + std::to_string(totals.QsoCountSsb) + " cw " + std::to_string(totals.QsoCountCw) +
                     " score " + std::to_string(totals.TotalScore) + " best " +
                     std::to_string(totals.BestDistance) + " squares " + std::to_string(totals.SquaresWorked) + ":";
  for (const core::WorkedSquare& square : totals.WorkedSquares) {
    if (!square.Square.Empty()) text += " " + square.Square.Str() + "=" + std::to_string(square.Count);
  }
  return text;
}

// The bytes of the log in memory, the blank record behind it included.
std::string LogBytes() {
  std::string bytes;
  for (int i = 1; i <= core::NextIndex; ++i) {
    bytes.append(reinterpret_cast<const char*>(&core::Record(i)), sizeof(core::QsoRecord));
  }
  return bytes;
}

class StationLogPrintingTest : public ReportsTest {};

TEST_F(StationLogPrintingTest, TheOwnLogAndTotalsStayWhileTheStationsLogIsPrinted) {
  machine.WriteFile("EU_CTY.DAT", "DL ,DL,\r\nSM ,SM,\r\nOK ,OK,\r\n");
  core::QsoRecord own = Contact("DL1ABC", "CW ", "JO62QM", 812, "1402");
  Log({own});
  core::WorkedSquares[0].Count = 7;  // as an earlier report of the own log left it
  core::CurrentIndex = 1;            // the operator looks at the first contact
  const std::string logBefore = LogBytes();
  const std::string totalsBefore = TotalsText(core::CurrentBandTotals);

  std::vector<core::QsoRecord> station = {Contact("SM5ABC", "CW ", "JO89XI", 900, "1358"), own,
                                          Contact("OK1KIR", "SSB", "JO70FD", 300, "1410")};
  for (std::size_t i = 0; i < station.size(); ++i) station[i].Nr = platform::FormatInt(static_cast<int64_t>(i + 1), 4);
  core::Totals stationTotals = core::TotalsOf(station);
  PrintedLog log{station, &stationTotals};
  CountCountriesForPrinting(log.Records);
  harness::MustWrite([&](platform::FileWrites& writes) { WriteContestLogFile(writes, log); });
  harness::MustWrite([&](platform::FileWrites& writes) { WriteReport(writes, log); });

  EXPECT_EQ(core::NextIndex, 2);
  EXPECT_EQ(core::CurrentIndex, 1);
  EXPECT_EQ(LogBytes(), logBefore) << "the log in memory is the position's own";
  EXPECT_EQ(TotalsText(core::CurrentBandTotals), totalsBefore) << "so are the band's totals";
  EXPECT_EQ(TotalsText(stationTotals), "ssb 1 cw 2 score 2012 best 900 squares 3: JO89=1 JO62=1 JO70=1");

  std::string printed = machine.ReadFile("TEST.2M");
  for (const char* call : {"SM5ABC", "DL1ABC", "OK1KIR"}) EXPECT_NE(printed.find(call), std::string::npos) << call;
  // The printout claims by the contest rule: the station's totals are the screen's.
  EXPECT_NE(printed.find("Best DX  : 1427 km"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Numbers of Contacts:    3         Countries:  3   LOC SQR: 3"), std::string::npos)
      << printed;
  std::string report = machine.ReadFile("TEST.RE2");
  EXPECT_NE(report.find("TOTAL QSO       -    3"), std::string::npos) << report;
  EXPECT_NE(report.find("TOTAT SCORE     -    2509"), std::string::npos) << report;  // 1427 + 678 + 404
  EXPECT_NE(report.find("CW(Qso)    -    2         SSB(Qso)  -    1"), std::string::npos) << report;
  EXPECT_NE(report.find("CONTEST DATE    -    07-10-26 -> 07-10-26"), std::string::npos) << report;
  EXPECT_NE(report.find("JO89 =   1; JO62 =   1; JO70 =   1; "), std::string::npos) << report;
}

}  // namespace
}  // namespace reports::testing
