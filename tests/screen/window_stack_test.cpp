#include "screen/window_stack.h"

#include <string>
#include <vector>

#include "screen/frame.h"
#include "screen/toolkit_fixture.h"

namespace screen::testing {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;
using harness::ScreenDump;

class WindowStackTest : public ToolkitTest {};

TEST_F(WindowStackTest, NestedWindowsSwitchFramesAndGiveBackEveryCellAndTheTextState) {
  OnForeground([] {
    FillPattern();
    platform::Window(3, 2, 70, 20);
    platform::SetTextAttr(0x1E);
    platform::GotoXY(7, 9);
    const std::string bare = ScreenDump();
    const platform::TextState bareState = platform::GetTextState();

    OpenWindow(5, 3, 40, 12, " FIRST ", 0x0B, 0x0C);
    EXPECT_EQ(ScreenBytes(1, 1, 80), bare.substr(0, 80)) << "nothing above the window is redrawn";
    EXPECT_EQ(ScreenBytes(6, 4, 3), "opq") << "the interior shows the old cells until cleared";
    platform::SetTextAttr(0x1F);
    platform::ClrScr();
    platform::Write("first window");
    platform::SetTextAttr(0x2E);  // a colour set just before the next window opens
    const std::string firstOnly = ScreenDump();
    const platform::TextState firstState = platform::GetTextState();

    OpenWindow(20, 8, 60, 18, " SECOND ", 0x0A, 0x0B);
    platform::SetTextAttr(0x4F);
    platform::ClrScr();
    platform::Write("second window");
    EXPECT_SCREEN("toolkit_nested_windows");
    EXPECT_EQ(ScreenBytes(5, 3, 1), Cp("┌"));
    EXPECT_EQ(AttributeAt(5, 3), 0x0C);
    EXPECT_EQ(AttributeAt(19, 3), 0x0C) << "the inactive title takes the frame colour";
    EXPECT_EQ(ScreenBytes(20, 8, 1), Cp("╔"));
    EXPECT_EQ(AttributeAt(37, 8), 0x0A);
    EXPECT_EQ(OpenWindowCount(), 2);

    CloseWindow();
    EXPECT_EQ(ScreenDump(), firstOnly) << "the first window is active again, double frame and title colour";
    EXPECT_TRUE(SameTextState(platform::GetTextState(), firstState));

    CloseWindow();
    EXPECT_EQ(ScreenDump(), bare);
    EXPECT_TRUE(SameTextState(platform::GetTextState(), bareState));
    EXPECT_EQ(CursorPosition(), (ScreenPosition{9, 10}));

    CloseWindow();  // none open: nothing happens
    EXPECT_EQ(ScreenDump(), bare);
    EXPECT_TRUE(SameTextState(platform::GetTextState(), bareState));
    EXPECT_EQ(TopWindow(), nullptr);
  });
}

TEST_F(WindowStackTest, TheInteriorBecomesTheTextWindow) {
  OnForeground([] {
    OpenWindow(23, 22, 41, 24, " JUMP TO ", 0x0B, 0x0C);
    platform::TextState state = platform::GetTextState();
    EXPECT_EQ(state.left, 23);
    EXPECT_EQ(state.top, 22);
    EXPECT_EQ(state.right, 39);
    EXPECT_EQ(state.bottom, 22);
    EXPECT_EQ(CursorPosition(), (ScreenPosition{24, 23}));
    EXPECT_EQ(ScreenBytes(23, 24, 19), Cp("╚") + std::string(17, '\xCD') + Cp("╝"));
  });
}

struct TitleCase {
  std::string title;
  int x2;
  std::string topEdge;  // UTF-8, columns 1..x2
};

TEST_F(WindowStackTest, TitlesAreCentredAndCutToTheTopEdge) {
  std::string seventy(70, 'T');
  const std::vector<TitleCase> cases = {
      {"ABCDEFGHIJ", 12, "╔ABCDEFGHIJ╗"},
      {"ABCDEFGHIJKL", 12, "╔ABCDEFGHIJ╗"},
      {"", 12, "╔══════════╗"},
      {" X ", 12, "╔═══ X ════╗"},
      {seventy, 80, "╔═══════" + std::string(63, 'T') + "════════╗"},
  };
  for (const auto& c : cases) {
    OnForeground([&] {
      OpenWindow(1, 1, c.x2, 3, c.title, 0x0B, 0x0C);
      EXPECT_EQ(ScreenBytes(1, 1, c.x2), Cp(c.topEdge)) << "title \"" << c.title << "\"";
      EXPECT_LE(TopWindow()->title.size(), 63u);
      CloseWindow();
    });
  }
}

struct FitCase {
  int x1, y1, x2, y2;
  int left, top, right, bottom;  // the outer rectangle as drawn, from 0
};

TEST_F(WindowStackTest, RectanglesAreFittedToTheScreen) {
  const std::vector<FitCase> cases = {
      {-5, 3, 20, 8, 0, 2, 25, 7},      // moved right, size kept
      {70, 20, 90, 30, 59, 14, 79, 24}, // moved up and left
      {1, 1, 200, 2, 0, 0, 79, 2},      // cut to the width, grown to three rows
      {30, 10, 20, 5, 19, 4, 29, 9},    // crossed corners
      {40, 12, 40, 12, 39, 11, 41, 13}, // a single cell grows to hold a frame
  };
  for (const auto& c : cases) {
    OnForeground([&] {
      platform::Video().Reset();
      OpenWindow(c.x1, c.y1, c.x2, c.y2, "", 0x0B, 0x0C);
      const TextWindow* window = TopWindow();
      ASSERT_NE(window, nullptr);
      EXPECT_EQ((std::vector{window->left, window->top, window->right, window->bottom}),
                (std::vector{c.left, c.top, c.right, c.bottom}))
          << "rectangle " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
      EXPECT_EQ(ScreenBytes(c.left + 1, c.top + 1, 1), Cp("╔"));
      EXPECT_EQ(ScreenBytes(c.right + 1, c.bottom + 1, 1), Cp("╝"));
      platform::TextState interior = platform::GetTextState();
      EXPECT_EQ(interior.left, c.left + 1);
      EXPECT_EQ(interior.bottom, c.bottom - 1);
      CloseWindow();
    });
  }
}

TEST_F(WindowStackTest, ClosingRestoresTheWindowsOwnRectangleWhateverTextWindowIsCurrent) {
  OnForeground([] {
    FillPattern();
    const std::string bare = ScreenDump();
    OpenWindow(24, 2, 78, 9, "NOTES", 0x0B, 0x0B);
    OpenWindow(10, 5, 30, 12, " INNER ", 0x0B, 0x0C);
    platform::Window(12, 7, 20, 8);  // the caller narrowed the text window
    CloseWindow();
    EXPECT_EQ(ScreenBytes(24, 2, 1), Cp("╔")) << "the frame below is redrawn in its own place";
    EXPECT_EQ(ScreenBytes(11, 6, 1), std::string(1, 'z')) << "the inner window's cells are back";
    platform::Window(30, 4, 50, 6);
    CloseWindow();
    EXPECT_EQ(ScreenDump(), bare);
  });
}

TEST_F(WindowStackTest, InitWindowStackForgetsOpenWindows) {
  OnForeground([] {
    OpenWindow(1, 1, 10, 5, "", 0x0B, 0x0C);
    OpenWindow(2, 2, 12, 6, "", 0x0B, 0x0C);
    InitWindowStack();
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_EQ(TopWindow(), nullptr);
  });
}

TEST_F(WindowStackTest, DrawFrameShrinksTheTextWindowAndLeavesATinyOneAlone) {
  OnForeground([] {
    platform::Window(10, 10, 14, 12);
    DrawFrame("LONG TITLE", SingleFrame, 0x0E, 0x0F);
    EXPECT_EQ(ScreenBytes(10, 10, 5), Cp("┌LON┐"));
    EXPECT_EQ(ScreenBytes(10, 11, 5), Cp("│   │"));
    EXPECT_EQ(platform::WindowWidth(), 3);
    EXPECT_EQ(platform::WindowHeight(), 1);
    DrawFrame("", SingleFrame, 0x0E, 0x0F);  // 3 x 1: no room
    EXPECT_EQ(platform::WindowWidth(), 3);
    EXPECT_EQ(ScreenBytes(11, 11, 3), "   ");
  });
}

}  // namespace
}  // namespace screen::testing
