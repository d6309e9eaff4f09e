#include "screen/boxes.h"

#include <string>

#include "platform/keyboard.h"
#include "screen/toolkit_fixture.h"

namespace screen::testing {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;
using harness::ScreenDump;

class BoxesTest : public ToolkitTest {};

TEST_F(BoxesTest, MessageBoxStaysOpenCentredOnItsColumn) {
  OnForeground([] {
    platform::Window(2, 10, 60, 17);
    platform::SetTextAttr(0x2F);
    const std::string before = ScreenDump();
    MessageBox(32, 20, "CW = KEYBOARD", 0x8B);
    EXPECT_EQ(OpenWindowCount(), 1);
    EXPECT_EQ(ScreenBytes(23, 20, 19), Cp("╔") + std::string(17, '\xCD') + Cp("╗"));
    EXPECT_EQ(ScreenBytes(22, 20, 1), " ");
    EXPECT_EQ(ScreenBytes(42, 20, 1), " ");
    EXPECT_EQ(AttributeAt(23, 20), 0x4E);
    EXPECT_EQ(ScreenBytes(24, 21, 17), "  CW = KEYBOARD  ");
    EXPECT_EQ(AttributeAt(24, 21), 0x8B) << "the interior is cleared in the text's attribute";
    EXPECT_EQ(AttributeAt(26, 21), 0x8B);
    EXPECT_EQ(ScreenBytes(23, 22, 19), Cp("╚") + std::string(17, '\xCD') + Cp("╝"));
    EXPECT_EQ(platform::TextAttr(), 0x2F) << "the attribute from before is put back";
    CloseWindow();
    EXPECT_EQ(ScreenDump(), before);
  });
}

TEST_F(BoxesTest, PromptBoxAsksForOneKeyAndClosesAgain) {
  uint8_t key = 0;
  std::string before;
  Start([&] {
    before = ScreenDump();
    key = PromptBox("  File TEST.ADI exist! Overwrite? Y/N", "WARNING");
  });
  // 37 characters: half 19 + 3, so columns 10..54.
  EXPECT_EQ(ScreenBytes(10, 21, 45), Cp("╔") + std::string(17, '\xCD') + " WARNING " + std::string(17, '\xCD') + Cp("╗"));
  EXPECT_EQ(AttributeAt(28, 21), 0x4F);
  EXPECT_EQ(AttributeAt(10, 21), 0x4E);
  EXPECT_EQ(ScreenBytes(11, 22, 43), "  File TEST.ADI exist! Overwrite? Y/N      ");
  EXPECT_EQ(AttributeAt(11, 22), 0x4F);
  EXPECT_EQ(CursorPosition(), (ScreenPosition{47, 22})) << "on the last character of the message";
  Type("y");
  Finish();
  EXPECT_EQ(key, 'y');
  EXPECT_EQ(ScreenDump(), before);
  EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(BoxesTest, PromptBoxReadsAnExtendedKeyWhole) {
  uint8_t key = 1;
  bool leftOver = true;
  Start([&] {
    key = PromptBox("Overwrite? Y/N", "WARNING");
    leftOver = platform::KeyPressed();
  });
  Press({harness::keys::F(1)});
  Finish();
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(leftOver) << "the scan code is not left behind as a key";
}

TEST_F(BoxesTest, LongTextsKeepTheBoxesOnTheScreen) {
  const std::string longText(120, 'M');
  Start([&] {
    MessageBox(10, 24, longText, 0x8B);
    EXPECT_EQ(TopWindow()->left, 0);
    EXPECT_EQ(TopWindow()->right, 78) << "the widest box, moved inside the screen";
    EXPECT_EQ(TopWindow()->bottom, 24);
    EXPECT_EQ(ScreenBytes(4, 24, 76), std::string(75, 'M') + Cp("║")) << "cut at the frame";
    CloseWindow();
    (void)PromptBox(std::string(100, 'P'), "WARNING");
  });
  EXPECT_EQ(ScreenBytes(1, 21, 1), Cp("╔"));
  EXPECT_EQ(ScreenBytes(79, 21, 1), Cp("╗"));
  EXPECT_EQ(ScreenBytes(2, 22, 77), std::string(76, 'P') + " ") << "cut, neither wrapped nor scrolled";
  EXPECT_EQ(CursorPosition(), (ScreenPosition{77, 22}));
  Type("n");
  Finish();
}

}  // namespace
}  // namespace screen::testing
