// The call/locator database seen from the entry line.
#include "e2e/logger_fixture.h"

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

}  // namespace
}  // namespace e2e
