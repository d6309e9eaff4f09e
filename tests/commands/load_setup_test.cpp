// Ctrl-L: the picker of setup files, the load and the status panel.
#include <string>

#include "commands/setup_files.h"
#include "harness/keys.h"
#include "harness/must_write.h"
#include "harness/screen_capture.h"
#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"
#include "screen/window_stack.h"

namespace commands {
namespace {

namespace keys = harness::keys;
using harness::ScreenBytes;

class LoadSetupTest : public keyer::testing::KeyerTest {
 protected:
  LoadSetupTest() { screen::InitWindowStack(); }

  // A setup file that differs from the defaults by its speed.
  void WriteSetup(const std::string& name, int speed) {
    keyer::CwSpeed = static_cast<uint8_t>(speed);
    harness::MustWrite([&](platform::FileWrites& writes) { WriteSetupFile(writes, name); });
    keyer::CwSpeed = 22;
  }
  void StartPicker() {
    machine.Run([] {
      screen::MakeLogWindowCurrent();
      platform::GotoXY(7, 4);
      LoadSetup();
      column = platform::WhereX();
      row = platform::WhereY();
    });
    ASSERT_TRUE(machine.WaitIdle());
  }
  static inline int column = 0, row = 0;
};

TEST_F(LoadSetupTest, ListsTheFirstTwentyAndLoadsTheChosenOne) {
  for (int i = 0; i < 25; ++i) WriteSetup("OP" + std::string(1, static_cast<char>('A' + i)) + ".SET", 10 + i);
  StartPicker();
  EXPECT_NE(harness::ScreenLine(2).find(" LOAD SETUP "), std::string::npos);
  EXPECT_EQ(ScreenBytes(63, 3, 8), "A.  OPA ");
  EXPECT_EQ(ScreenBytes(63, 22, 8), "T.  OPT ") << "the twentieth, the last listed";
  EXPECT_EQ(ScreenBytes(57, 23, 1), "\xC8") << "the window ends on row 20 + 3";
  machine.Type("c");
  machine.Press(keys::Enter);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(keyer::CwSpeed.load(), 12) << "OPC.SET";
  EXPECT_EQ(keyer::KeyerTiming.DotTicks.load(), 200 / 12);
  EXPECT_EQ(ScreenBytes(6, 8, 21), "S E T U P -   OPC.SET");
  EXPECT_EQ(ScreenBytes(6, 7, 18), "CW PORT   -   COM1");
  EXPECT_EQ(ScreenBytes(34, 5, 19), "S P E E D -  12 WPM");
  EXPECT_EQ(screen::OpenWindowCount(), 0);
  EXPECT_EQ(column, 7);
  EXPECT_EQ(row, 4);
}

TEST_F(LoadSetupTest, EscLoadsNothing) {
  WriteSetup("OPA.SET", 30);
  StartPicker();
  machine.Press(keys::Esc);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(keyer::CwSpeed.load(), 22);
  EXPECT_EQ(screen::OpenWindowCount(), 0);
}

TEST_F(LoadSetupTest, WithoutSetupFilesNothingIsShown) {
  machine.Run([] { LoadSetup(); });
  ASSERT_TRUE(machine.WaitEnded()) << "no key is asked for";
  EXPECT_EQ(harness::ScreenLine(2).find("LOAD SETUP"), std::string::npos);
}

}  // namespace
}  // namespace commands
