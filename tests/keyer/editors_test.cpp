// The operator's own screens of the keyer: the message editor with the
// macro help, and keyboard CW. Keys go in, texts and the screen come out.
#include <string>

#include "harness/keys.h"
#include "harness/screen_capture.h"
#include "keyer/edit_message.h"
#include "keyer/keyboard_cw.h"
#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/macros.h"
#include "keyer/messages.h"
#include "keyer/send_buffer.h"
#include "logbook/band_log.h"
#include "platform/interrupts.h"
#include "platform/video_memory.h"
#include "screen/window_stack.h"

namespace keyer::testing {
namespace {

namespace keys = harness::keys;
using harness::ScreenBytes;

class EditorsTest : public KeyerTest {
 protected:
  EditorsTest() { screen::InitWindowStack(); }

  // Starts the body on the foreground and waits until it asks for a key.
  void Start(std::function<void()> body) {
    machine.Run(std::move(body));
    ASSERT_TRUE(machine.WaitIdle());
  }
  void Finish() { ASSERT_TRUE(machine.WaitEnded()) << "the foreground did not end"; }
  void Type(std::string_view text) {
    machine.Type(text);
    ASSERT_TRUE(machine.WaitIdle());
  }
  void Press(harness::Key key) {
    machine.Press(key);
    ASSERT_TRUE(machine.WaitIdle());
  }
  std::string Message(int k) {
    platform::InterruptGuard masked;
    return CwMessages[static_cast<std::size_t>(k)].Str();
  }
};

struct EditCase {
  std::string name;
  int k;
  std::string typed;  // then Enter
  std::string stored;
};

TEST_F(EditorsTest, EditMessageStoresTheNewText) {
  const std::string long48 = "%1 " + std::string(45, 'K');
  const EditCase cases[] = {
      {"exchange gets the marks after %1", 10, "%1 %2%3 %4", "%1#### %2%3 %4"},
      {"without %1 after the first character", 10, "TU", "T####U"},
      {"a typed # is removed first", 10, "#%1 5NN#", "%1#### 5NN"},
      {"cut to 50 after the marks", 10, long48, ("%1####" + long48.substr(2)).substr(0, 50)},
      {"other messages as typed, upper case", 4, "tu 73 gl", "TU 73 GL"},
      {"F1 too", 1, "cq test %5", "CQ TEST %5"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto code = static_cast<uint8_t>(83 + c.k);
    Start([code] { EditMessage(code); });
    Type(c.typed);
    machine.Press(keys::Enter);
    Finish();
    EXPECT_EQ(Message(c.k), c.stored);
    EXPECT_EQ(screen::OpenWindowCount(), 0) << "both windows closed";
  }
}

TEST_F(EditorsTest, EscOrAnEmptyLineKeepsTheMessage) {
  SetCwMessage(4, "TU");
  for (harness::Key ending : {keys::Esc, keys::Enter}) {
    Start([] { EditMessage(83 + 4); });
    machine.Press(ending);
    Finish();
    EXPECT_EQ(Message(4), "TU");
  }
}

TEST_F(EditorsTest, TheEditorShowsTheCurrentTextAndTheMacroHelp) {
  SetCwMessage(4, "TU 73");
  Start([] { EditMessage(83 + 4); });
  EXPECT_NE(harness::ScreenLine(12).find(" MACRO HELP "), std::string::npos);
  const char* help[] = {"  %1  =  his_call",  "  %2  =  rst_send",   "  %3  =  serial_nr",   "  %4  =  own_locator",
                        "  %5  =  own_call",  "  +   =  acceler ON", "  -   =  acceler OFF"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(ScreenBytes(55, 13 + i, static_cast<int>(std::string(help[i]).size())), help[i]) << i;
  }
  EXPECT_EQ(ScreenBytes(4, 22, 24), "Current F4 text -  TU 73");
  EXPECT_EQ(ScreenBytes(4, 23, 17), "New F4 text     -");
  EXPECT_NE(ScreenBytes(1, 21, 76).find(" CW BUFFER F4 "), std::string::npos);
  EXPECT_TRUE(platform::Video().Cursor().Hidden()) << "the editor draws its own cursor";
  machine.Press(keys::Esc);
  Finish();
  EXPECT_FALSE(platform::Video().Cursor().Hidden());
}

TEST_F(EditorsTest, KeyboardCwQueuesWhatIsTyped) {
  core::Record(core::CurrentIndex).Call = "SM5 ABC";
  SetCwMessage(1, "CQ TEST");
  SetCwMessage(3, "TU");
  struct KeyboardCase {
    std::string name;
    std::vector<harness::Key> keys;
    std::string queued;
  };
  auto text = [](std::string_view typed) {
    std::vector<harness::Key> keys;
    for (char c : typed) keys.push_back({static_cast<uint8_t>(c), 0});
    return keys;
  };
  const KeyboardCase cases[] = {
      {"letters in upper case", text("test"), "TEST"},
      {"keyable signs", text("0 9/=?"), "0 9/=?"},
      {"others ignored", text(".,+-\r\b"), ""},
      {"F1 without the marker", {keys::F(1)}, "CQ TEST"},
      {"F2 before any message key: no serial yet", {keys::F(2)}, "5NN  "},
      {"F3 without a space", {keys::F(3)}, "TU"},
      {"F5 the call without blanks", {keys::F(5)}, "SM5ABC"},
      {"Ctrl-F1 does nothing here", {keys::CtrlF(1)}, ""},
  };
  for (const KeyboardCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start([] { KeyboardCw(true); });
    for (harness::Key key : c.keys) machine.Press(key);
    ASSERT_TRUE(machine.WaitIdle());
    EXPECT_EQ(SendBufferText(), c.queued);
    Press(keys::Alt('k'));
    Finish();
    AbortSend();
  }
}

TEST_F(EditorsTest, InsInKeyboardCwReplacesTheBufferWithTheFastExchange) {
  core::Record(core::CurrentIndex).Call = "SM5ABC";
  core::Record(core::CurrentIndex).Nr = "  12";
  SetCwMessage(2, "E");
  SendMessage(60);  // prepares the serial, 012
  QueueText("CQ CQ CQ");
  std::string left;
  Start([this, &left] {
    KeyboardCw(false);
    left = SendBufferText();  // before the program ends (and its exit stops the keyer)
  });
  Press(keys::Ins);
  EXPECT_EQ(SendBufferText(), "+SM5ABC 5NN -012 ");
  Press(keys::CtrlRight);
  EXPECT_EQ(CwSpeed.load(), 24) << "the speed keys work, without a display";
  Press(keys::Alt('x'));
  Finish();
  EXPECT_EQ(left, "+SM5ABC 5NN -012 ") << "left to be keyed to the end";
}

TEST_F(EditorsTest, EscStopsSendingThenLeaves) {
  Start([] { KeyboardCw(true); });
  EXPECT_EQ(ScreenBytes(26, 21, 13), "CW = KEYBOARD");
  EXPECT_EQ(harness::AttributeAt(26, 21), 139);
  EXPECT_EQ(ScreenBytes(23, 20, 1), "\xC9") << "the box spans columns 23..41";
  EXPECT_EQ(ScreenBytes(41, 22, 1), "\xBC");
  EXPECT_TRUE(platform::Video().Cursor().Hidden());
  Type("TEST");
  Press(keys::Esc);
  EXPECT_TRUE(SendBufferEmpty());
  EXPECT_TRUE(CqLoopPaused.load());
  EXPECT_FALSE(machine.Ended());
  machine.Press(keys::Esc);
  Finish();
  EXPECT_EQ(screen::OpenWindowCount(), 0);
  EXPECT_EQ(platform::Video().Cursor().start, 0) << "the insert cursor is back";
}

TEST_F(EditorsTest, KeyboardCwKeysOnSsbWithoutPtt) {
  core::OperatingMode = 1;
  PublishEntryLine();
  Start([] { KeyboardCw(true); });
  Type("e");
  ASSERT_TRUE(SendAll());
  EXPECT_EQ(KeyedText(), "E");
  for (const LineChange& change : Changes(traces.Com1())) EXPECT_EQ(change.value & 0x02, 0);
  Press(keys::Esc);
  Finish();
}

}  // namespace
}  // namespace keyer::testing
