// What the screen shows after the operator changed something: nothing
// stale, nothing left over from a longer text before, no notice cut.
#include <string>

#include "e2e/logger_fixture.h"
#include "logbook/qso_record.h"
#include "platform/foreground_events.h"
#include "platform/notices.h"

namespace e2e {
namespace {

class DisplaysTest : public LoggerTest {
 protected:
  using LoggerTest::LoggerTest;
  // Row 25 up to and including its last cell that is not a blank.
  std::string NoticeLine() {
    std::string row = Cells(1, 25, 61);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
};

TEST_F(DisplaysTest, ThePanelShowsTheSpeedSetInKeyboardCw) {
  WriteContest();
  WriteDefaultSetup();
  Start();
  EXPECT_EQ(Cells(47, 5, 6), "22 WPM");
  Press(keys::Alt('k'));
  for (int i = 0; i < 4; ++i) {
    Press(keys::CtrlRight);
    Idle();  // a speed key empties the keyboard buffer: one at a time, as typed
  }
  EXPECT_EQ(Cells(47, 5, 6), "22 WPM") << "not shown while in keyboard CW";
  Press(keys::Esc);
  Idle();
  EXPECT_EQ(Cells(47, 5, 6), "30 WPM");
  EXPECT_EQ(Cells(9, 10, 6), "      ") << "the entry line is back";
}

TEST_F(DisplaysTest, TheCqLoopTextLeavesNothingOfALongerOne) {
  WriteContest();
  Start();
  Command("cqcq99");
  EXPECT_EQ(Cells(47, 8, 10), "ON 99 sec.");
  Command("cqcq");
  EXPECT_EQ(Cells(47, 8, 10), "OFF       ");
  Command("cqcq");
  EXPECT_EQ(Cells(47, 8, 10), "ON 3 sec. ");
}

TEST_F(DisplaysTest, DbSizeFollowsTheDeletionOfTheLastEntry) {
  WriteContest();
  machine.WriteFile("CALL_LOC.DAT", "DL1ABC  JO62QM\x02\r\nOH2XYZ  KP20AA\x02\r\n");
  Start();
  EXPECT_EQ(Cells(74, 17, 5), "    2");
  Press(keys::Ctrl('x'));
  Type("y");
  Idle();
  EXPECT_EQ(Cells(74, 17, 5), "    1");
  Press(keys::Ctrl('x'));
  Type("n");
  Idle();
  EXPECT_EQ(Cells(74, 17, 5), "    1");
}

TEST_F(DisplaysTest, AShorterStatusMessageGivesBackWhatTheLongerOneCovered) {
  WriteContest();
  core::QsoRecord contact = core::BlankRecord(1);
  contact.Call = "DL1ABC";
  contact.Loc = "JO62QM";
  machine.WriteFile("TEST.144", std::string(reinterpret_cast<const char*>(&contact), sizeof contact));
  Start();
  std::string rowBefore = Cells(1, 20, 61);
  auto printLog = [this] {
    Command("printlog");
    for (int field = 0; field < 6; ++field) Press(keys::Enter);
    Type("70");
    Press(keys::Enter);
    Idle();
  };
  Press(keys::AltDigit(4));  // 1296 MHz, no contact
  Idle();
  printLog();
  EXPECT_EQ(Cells(14, 20, 35), " 23C LOG IS EMPTY - NOTHING TO DO! ");
  Press(keys::AltDigit(2));
  Idle();
  printLog();
  EXPECT_EQ(Cells(14, 20, 35), " 2M REPORT CREATED -> TEST.RE2 " + rowBefore.substr(44, 4));
  EXPECT_EQ(harness::AttributeAt(46, 20), harness::AttributeAt(60, 20)) << "no magenta tail";
}

// A notice covers the whole notice line (columns 1..61): no tail of what
// the row showed before, or of a longer notice, is read with it.
TEST_F(DisplaysTest, NoticesAreShownWholeOneLineAtATimeOverTheWholeNoticeLine) {
  WriteContest();
  Start();
  Command("mem");  // a note on the bottom line, columns 3..38 of row 25
  std::string rowBefore = Cells(1, 25, 61);
  std::string helpHint = Cells(62, 25, 19);
  ASSERT_NE(rowBefore.find("Memory available"), std::string::npos) << rowBefore;
  platform::PostNotice("COM1 /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0: no such device - not keyed");
  platform::PostNotice("Short one");
  auto nextKey = [this] {  // the notices line is drawn before each key is read
    Press(keys::Home);
    Idle();
  };
  nextKey();
  EXPECT_EQ(NoticeLine(), " COM1 /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285B ...");
  nextKey();
  EXPECT_EQ(NoticeLine(), " ... I-if00-port0: no such device - not keyed");
  EXPECT_EQ(Cells(47, 25, 15), std::string(15, ' ')) << "no tail of the longer part";
  nextKey();
  EXPECT_EQ(Cells(1, 25, 61), " Short one" + std::string(51, ' ')) << "none of the note before";
  EXPECT_EQ(harness::AttributeAt(61, 25), 0x4F) << "the notice's red to its line's end";
  EXPECT_EQ(Cells(62, 25, 19), helpHint) << "beyond the notice line nothing changes";
}

// A device or the broker posts its notices from a foreground event while
// the entry line waits: a notice that finds the line free shows at once;
// what waits behind one shown (the rest of a long one) waits for a key, not
// for the next reading of a rig.
TEST_F(DisplaysTest, ANoticeFromAnEventShowsAtOnceAndTheNextPartOnlyAtTheNextKey) {
  WriteContest();
  Start();
  platform::PostForegroundEvent([] {
    platform::PostNotice("COM1 /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0: no such device - not keyed");
  });
  Idle();
  const std::string first = " COM1 /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285B ...";
  EXPECT_EQ(NoticeLine(), first) << "no key needed";
  for (int reading = 0; reading < 3; ++reading) {
    platform::PostForegroundEvent([] {});
    Idle();
  }
  EXPECT_EQ(NoticeLine(), first) << "still there after three events";
  Press(keys::Home);
  Idle();
  EXPECT_EQ(NoticeLine(), " ... I-if00-port0: no such device - not keyed");
}

TEST_F(DisplaysTest, TheDistanceLineIsDrawnOnceForEachTypedLocator) {
  WriteContest();
  Start();
  Type("dl1abc");
  Press(keys::Enter, 3);
  Type("5");
  Press(keys::Enter);
  Type("jo62qm");
  Idle();
  ASSERT_NE(Row(25).find(" km"), std::string::npos) << "the distance line: " << Row(25);
  platform::PostNotice("Short one");
  Press(keys::Left);  // no typing: the notice is drawn before the next key
  Idle();
  Press(keys::Left);
  Idle();
  EXPECT_EQ(Cells(1, 25, 11), " Short one ") << "not drawn over by the distance line again";
  Press(keys::End);
  Press(keys::Left);
  Type("m");  // typed over the sixth character: the line again
  Idle();
  EXPECT_NE(Row(25).find(" km"), std::string::npos) << Row(25);
}

class NoPortsTest : public DisplaysTest {
 protected:
  NoPortsTest() : DisplaysTest(harness::TestMachineOptions{}) {}
};

TEST_F(NoPortsTest, TheNoPortNoticeOfANewContestFitsItsLine) {
  Start(std::nullopt);
  Type("test");
  Press(keys::Enter);
  for (const char* field : {"sm5abc", "jo89xi", "sm5abc", "home 1", "hill 2"}) {
    Type(field);
    Press(keys::Enter);
  }
  Press(keys::Enter);  // category
  Press(keys::Enter);  // the port window has no rows
  Idle();
  Press(keys::Enter);  // Enter to accept...
  Idle();
  Press(keys::Esc);    // the help pages
  Idle();
  Press(keys::Esc);    // the time check
  Idle();
  EXPECT_EQ(NoticeLine(), " No keying port: CW keys nothing (see --com1=, --lpt1=)");
}

}  // namespace
}  // namespace e2e
