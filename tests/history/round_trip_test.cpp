// The way in and out as an operator goes it: earlier logs imported, the
// logger fills the locator as the call is typed, the database written as a
// call-history file and imported again into an empty directory.
#include <cstdio>

#include "e2e/logger_fixture.h"
#include "history_fixture.h"

namespace history::testing {
namespace {

class RoundTripTest : public e2e::LoggerTest {
 protected:
  int Import(const std::vector<std::string>& files) {
    ImportOptions options;
    options.files = files;
    return RunImport(options, report);
  }
  CollectedReport report;
};

TEST_F(RoundTripTest, ImportLookupExportImportGivesTheSameDatabase) {
  // OK1ABC in JO70AA (144, 432 and, newest, 1296 MHz) and in JO70AB.
  ASSERT_EQ(Import({Fixture("winter_144.edi"), Fixture("spring_435.edi"), Fixture("summer_1g3.edi"),
                    Fixture("header_mixed.adi"), Fixture("stations.txt")}),
            0);
  const std::string imported = machine.ReadFile("CALL_LOC.DAT");

  WriteContest();
  Start();
  Type("ok1abc");
  Press(e2e::keys::Enter);
  Idle();
  EXPECT_EQ(Cells(42, 10, 6), "JO70AA") << "the locator of the newest contact is filled in";
  EXPECT_EQ(Cells(1, 19, 6), "JO70AB");
  EXPECT_EQ(Cells(1, 20, 32), "JO70AA         144   432  1296  ") << "its bands in their columns";
  Quit();
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"), imported);

  ASSERT_EQ(RunExportHistory(machine.PathOf("HISTORY.TXT"), report), 0);
  const std::string history = machine.ReadFile("HISTORY.TXT");
  EXPECT_EQ(history.substr(0, history.find("\r\n")), "!!Order!!,Call,Loc1,UserText");
  EXPECT_NE(history.find("\r\nOK1ABC,JO70AA,144 432 1G2\r\n"), std::string::npos);

  std::remove(machine.PathOf("CALL_LOC.DAT").c_str());
  ASSERT_EQ(Import({machine.PathOf("HISTORY.TXT")}), 0);
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"), imported);
}

TEST_F(RoundTripTest, TheExportLeavesOutWhatIsNoCallAndLocator) {
  machine.WriteFile("CALL_LOC.DAT", "; a comment\r\nSM5ABC  JO89XI\x03 note\r\nJUNK\r\nOH2AA   KP20\x02\r\nLA1AB   JP50AA\r\n");
  ASSERT_EQ(RunExportHistory(machine.PathOf("OUT.TXT"), report), 0);
  EXPECT_EQ(machine.ReadFile("OUT.TXT"), "!!Order!!,Call,Loc1,UserText\r\nSM5ABC,JO89XI,50 144\r\nLA1AB,JP50AA,\r\n");
  EXPECT_EQ(report.lines.back(), machine.PathOf("OUT.TXT") + ": 2 stations written, 2 entries left out (no call and locator).");

  std::remove(machine.PathOf("CALL_LOC.DAT").c_str());
  EXPECT_EQ(RunExportHistory(machine.PathOf("OUT.TXT"), report), 1);
}

// A call cut to the database's 8 characters is another station's call:
// it goes out whole where CALL_LOC.WKD knows it, and is left out, counted,
// where it does not.
TEST_F(RoundTripTest, CallsGoOutWholeOrNotAtAll) {
  machine.WriteFile("LONG.EDI", Edi("144 MHz", {"240906;1200;HB9/OK1ABC/P;JN47AA", "240906;1201;DL2XYZ/P;JO61AB"}));
  ASSERT_EQ(Import({machine.PathOf("LONG.EDI")}), 0);
  machine.WriteFile("CALL_LOC.DAT", machine.ReadFile("CALL_LOC.DAT") + "OK1ABCDEJO70AA\x02\r\n");  // from an older import
  ASSERT_EQ(RunExportHistory(machine.PathOf("OUT.TXT"), report), 0);
  EXPECT_EQ(machine.ReadFile("OUT.TXT"), "!!Order!!,Call,Loc1,UserText\r\nHB9/OK1ABC/P,JN47AA,144\r\nDL2XYZ/P,JO61AB,144\r\n");
  EXPECT_EQ(report.lines.back(), machine.PathOf("OUT.TXT") +
                                     ": 2 stations written, 1 left out (a call of 8 characters, which may be cut, and no "
                                     "whole call in CALL_LOC.WKD).");
}

}  // namespace
}  // namespace history::testing
