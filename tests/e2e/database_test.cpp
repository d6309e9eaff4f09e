// The call/locator database seen from the entry line.
#include "e2e/logger_fixture.h"
#include "history/history_fixture.h"
#include "platform/file_lock.h"
#include "platform/halt.h"

namespace e2e {
namespace {

class DatabaseTest : public LoggerTest {
 protected:
  void SetUp() override {
    WriteContest();
    // SM5XYZ worked on 50 and 144 (band byte 3), DL1ABC on 144 (2), a comment.
    machine.WriteFile("CALL_LOC.DAT", "; my stations\r\nSM5XYZ  JO89XI\x03\r\ndl1abc  jo62qm\x02\r\n");
    Start();
  }
};

TEST_F(DatabaseTest, AKnownCallBringsItsLocatorAndBands) {
  Type("sm5xyz");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Cells(42, 10, 6), "JO89XI") << "the locator of the new contact is filled in";
  EXPECT_EQ(Cells(1, 19, 19), "JO89XI    50   144 ");
  EXPECT_EQ(harness::AttributeAt(1, 19), 0x4F) << "on red";
}

TEST_F(DatabaseTest, AutoUpdateMarksBandsAddsLocatorsAndRewritesTheFileAtQuit) {
  Press(keys::AltDigit(3));  // 432 MHz
  Idle();
  Type("sm5xyz");
  Press(keys::Enter, 3);
  Type("1");
  Press(keys::Enter);  // the database filled the locator: complete
  Idle();
  Type("dl1abc");
  Press(keys::Enter, 3);
  Type("2");
  Press(keys::Space);  // on to the locator field, to give another locator
  Press(keys::Backspace, 6);
  Type("jo62qn");
  Press(keys::Enter);
  Idle();
  Quit();
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"),
            "; my stations\r\nSM5XYZ  JO89XI\x07\r\nDL1ABC  JO62QM\x02\r\nDL1ABC  JO62QN\x04\r\n");
}

TEST_F(DatabaseTest, ADuplicateAddsNoSecondEntry) {
  LogContact("oh1aaa", "1", "jn65aa");
  LogContact("oh1aaa", "2", "jn65aa");  // a duplicate: no lookup ran for it
  EXPECT_EQ(Cells(74, 17, 5), "    3") << "DB SIZE grew by one only";
  Quit();
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"),
            "; my stations\r\nSM5XYZ  JO89XI\x03\r\nDL1ABC  JO62QM\x02\r\nOH1AAA  JN65AA\x02\r\n");
}

TEST_F(DatabaseTest, CtrlXRemovesTheLastEntryAfterAYes) {
  Press(keys::Ctrl('x'));
  Idle();
  EXPECT_NE(Row(22).find("   2  DL1ABC  JO62QM -> 01000000"), std::string::npos);
  Type("y");
  Idle();
  Quit();
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"), "; my stations\r\nSM5XYZ  JO89XI\x03\r\n");
}

// What mode AU learns is dated in CALL_LOC.WKD at the quit, with a long
// call whole, so that a later import knows the logger's entries are new.
TEST_F(DatabaseTest, AutoUpdateDatesWhatItLearnsBesideTheDatabase) {
  LogContact("hb9/ok1abc/p", "1", "jn47aa");
  LogContact("dl1abc", "2", "jo62qm");  // known: dated all the same
  Quit();
  EXPECT_EQ(machine.ReadFile("CALL_LOC.WKD"),
            "DL1ABC  JO62QM 202612221200\r\nHB9/OK1AJN47AA 202612221200 HB9/OK1ABC/P\r\n");
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// One directory, one database: an import while the logger runs would be
// written over at the logger's quit, so it is refused with the name of the
// logger, and a logger does not start while an import works.
class DatabaseLockTest : public LoggerTest {
 protected:
  int Import(history::testing::CollectedReport& report) {
    history::ImportOptions options;
    options.files = {machine.PathOf("OLD.EDI")};
    return history::RunImport(options, report);
  }
};

TEST_F(DatabaseLockTest, AnImportWhileTheLoggerRunsIsRefusedAndTheLoggerWhileAnImportWorks) {
  WriteContest();
  machine.WriteFile("OLD.EDI", history::testing::Edi("144 MHz", {"240906;1200;OK1KZ;JN79US"}));
  Start();
  history::testing::CollectedReport refused;
  EXPECT_EQ(Import(refused), 1);
  ASSERT_EQ(refused.lines.size(), 1u);
  EXPECT_EQ(refused.lines[0], "CALL_LOC.DAT is in use by zentclog (pid " + std::to_string(platform::ProcessId()) +
                                  "): quit that first; nothing imported.");
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"), "");
  LogContact("dl1abc", "1", "jo62qm");
  Quit();
  history::testing::CollectedReport imported;
  EXPECT_EQ(Import(imported), 0) << imported.lines.front();
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"), "DL1ABC  JO62QM\x02\r\nOK1KZ   JN79US\x02\r\n")
      << "the logger's entry and the import's";

  // An import of another process holds it now.
  platform::FileLock import;
  std::string heldBy;
  ASSERT_EQ(import.Take("CALL_LOC.LCK", "zentclog --import (pid 4711)", heldBy), platform::FileLock::Outcome::Taken);
  machine.Run([] { core::StartUp(std::string("TEST")); });
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 5);
  EXPECT_NE(platform::LastRunErrorReport().find(
                "CALL_LOC.DAT: in use by zentclog --import (pid 4711); start again when it has ended"),
            std::string::npos)
      << platform::LastRunErrorReport();
}

}  // namespace
}  // namespace e2e
