#include <gtest/gtest.h>

#include "harness/test_machine.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"

namespace core {
namespace {

TEST(ScreenLayout, TheLogWindowAndTheStatusPanel) {
  harness::TestMachine machine;
  screen::MakeStatusPanelCurrent();
  platform::TextState panel = platform::GetTextState();
  EXPECT_EQ(panel.left, 1);
  EXPECT_EQ(panel.top, 0);
  EXPECT_EQ(panel.right, 59);
  EXPECT_EQ(panel.bottom, 7);
  EXPECT_EQ(panel.attribute, 0x4F);  // white on red

  screen::MakeLogWindowCurrent();
  platform::TextState log = platform::GetTextState();
  EXPECT_EQ(log.left, 1);
  EXPECT_EQ(log.top, 9);
  EXPECT_EQ(log.right, 59);
  EXPECT_EQ(log.bottom, 16);
  EXPECT_EQ(log.cursorColumn, 1);
  EXPECT_EQ(log.cursorRow, 1);
  EXPECT_EQ(log.attribute, 0x2F);  // white on green
}

}  // namespace
}  // namespace core
