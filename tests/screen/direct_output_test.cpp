#include "screen/direct_output.h"

#include <string>
#include <vector>

#include "screen/toolkit_fixture.h"

namespace screen::testing {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;
using harness::ScreenDump;

class DirectOutputTest : public ToolkitTest {};

// Cells that are not the blank of a reset screen.
int WrittenCells() {
  int count = 0;
  for (int r = 0; r < platform::ScreenRows; ++r) {
    for (int c = 0; c < platform::ScreenColumns; ++c) {
      if (platform::Video().Read(c, r) != platform::MakeCell(' ', 0x07)) ++count;
    }
  }
  return count;
}

struct RunCase {
  int x, y;
  std::string text;
  int column, row;       // absolute, where the written part starts
  std::string expected;  // what lands there
};

TEST_F(DirectOutputTest, FastWriteAndFastFillStayInsideTheTextWindow) {
  // The text window is columns 10..19, rows 5..7.
  const std::vector<RunCase> cases = {
      {1, 1, "abc", 10, 5, "abc"},
      {8, 3, "abcdef", 17, 7, "abc"},  // cut at the right edge, not wrapped
      {10, 2, "xy", 19, 6, "x"},
      {11, 1, "abc", 0, 0, ""},  // right of the window
      {0, 1, "abc", 0, 0, ""},   // left of it
      {1, 0, "abc", 0, 0, ""},   // above it
      {1, 4, "abc", 0, 0, ""},   // below it
      {1, 1, "", 0, 0, ""},
  };
  for (const auto& c : cases) {
    for (bool fill : {false, true}) {
      OnForeground([&] {
        platform::Video().Reset();
        platform::Window(10, 5, 19, 7);
        platform::SetTextAttr(0x2F);
        platform::GotoXY(2, 2);
        if (fill) {
          FastFill(c.x, c.y, static_cast<int>(c.text.size()), '#', 0x4E);
        } else {
          FastWrite(c.x, c.y, c.text, 0x4E);
        }
        std::string want = fill ? std::string(c.expected.size(), '#') : c.expected;
        SCOPED_TRACE((fill ? "FastFill at " : "FastWrite at ") + std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(WrittenCells(), static_cast<int>(want.size()));
        if (!want.empty()) {
          EXPECT_EQ(ScreenBytes(c.column, c.row, static_cast<int>(want.size())), want);
          EXPECT_EQ(AttributeAt(c.column, c.row), 0x4E);
        }
        EXPECT_EQ(CursorPosition(), (ScreenPosition{11, 6})) << "the cursor does not move";
        EXPECT_EQ(platform::TextAttr(), 0x2F);
      });
    }
  }
}

TEST_F(DirectOutputTest, WriteAtUsesTheCurrentAttribute) {
  OnForeground([] {
    platform::Window(2, 10, 60, 17);
    platform::SetTextAttr(0x2F);
    WriteAt(3, 2, "SM5ABC");
    EXPECT_EQ(ScreenBytes(4, 11, 6), "SM5ABC");
    EXPECT_EQ(AttributeAt(4, 11), 0x2F);
    EXPECT_EQ(AttributeAt(9, 11), 0x2F);
  });
}

struct ClearCase {
  uint8_t current;
  uint8_t painted;
};

TEST_F(DirectOutputTest, ClearFieldPaintsFullBlocksInTheBackgroundColourOnBlack) {
  const std::vector<ClearCase> cases = {
      {0x1F, 0x01},  // blue background: blue blocks
      {0x2F, 0x02},
      {0x70, 0x07},
      {0x9E, 0x09},  // the blink bit becomes the intensity bit
      {0x0F, 0x00},
  };
  for (const auto& c : cases) {
    OnForeground([&] {
      platform::Video().Reset();
      platform::Window(1, 1, 20, 3);
      platform::SetTextAttr(c.current);
      ClearField(15, 2, 10);  // runs past the right edge: cut at column 20
      EXPECT_EQ(ScreenBytes(15, 2, 7), std::string(6, '\xDB') + " ");
      EXPECT_EQ(AttributeAt(15, 2), c.painted) << "current attribute " << int{c.current};
      EXPECT_EQ(AttributeAt(20, 2), c.painted);
      EXPECT_EQ(AttributeAt(21, 2), 0x07);
      EXPECT_EQ(platform::TextAttr(), c.current);
    });
  }
}

TEST_F(DirectOutputTest, WritePaddedBlanksWidthPlusOneCellsAndLeavesTheCursorAfterTheText) {
  OnForeground([] {
    platform::Window(2, 10, 60, 17);
    platform::SetTextAttr(0x2F);
    FastFill(1, 1, 30, 'X', 0x07);
    WritePadded(8, 1, 14, "SM5ABC");
    EXPECT_EQ(ScreenBytes(9, 10, 16), "SM5ABC         X");
    EXPECT_EQ(AttributeAt(23, 10), 0x2F);
    EXPECT_EQ(AttributeAt(24, 10), 0x07);
    EXPECT_EQ(platform::WhereX(), 14);
    EXPECT_EQ(platform::WhereY(), 1);
  });
}

TEST_F(DirectOutputTest, ToggleBarTwiceLeavesTheCellsAsTheyWere) {
  OnForeground([] {
    FillPattern();
    platform::Window(50, 5, 73, 8);
    const std::string before = ScreenDump();
    const std::string characters = ScreenBytes(51, 5, 20);
    ToggleBar(2, 1, 20, 0x20);
    for (int column = 51; column <= 70; ++column) {
      EXPECT_EQ(AttributeAt(column, 5), PatternAttribute(column - 1, 4) ^ 0x20) << "column " << column;
    }
    EXPECT_EQ(ScreenBytes(51, 5, 20), characters) << "characters stay";
    EXPECT_EQ(AttributeAt(71, 5), PatternAttribute(70, 4));
    EXPECT_EQ(CursorPosition(), (ScreenPosition{70, 5})) << "the cursor stands on the last cell toggled";
    ToggleBar(2, 1, 20, 0x20);
    EXPECT_EQ(ScreenDump(), before);
  });
}

TEST_F(DirectOutputTest, ToggleCellAttrOutsideTheTextWindowChangesNothing) {
  OnForeground([] {
    FillPattern();
    platform::Window(50, 5, 73, 8);
    platform::GotoXY(3, 2);
    const std::string before = ScreenDump();
    ToggleCellAttr(25, 1, 0x40);
    ToggleCellAttr(1, 5, 0x40);
    ToggleCellAttr(0, 1, 0x40);
    ToggleBar(23, 1, 4, 0x40);  // only the cells 23 and 24 are inside
    EXPECT_EQ(AttributeAt(72, 5), PatternAttribute(71, 4) ^ 0x40);
    EXPECT_EQ(AttributeAt(73, 5), PatternAttribute(72, 4) ^ 0x40);
    ToggleBar(23, 1, 2, 0x40);
    EXPECT_EQ(ScreenDump(), before);
  });
}

TEST_F(DirectOutputTest, SaveAndRestoreWindowAreaCopyTheCellsRowByRow) {
  OnForeground([] {
    FillPattern();
    platform::Window(5, 5, 8, 6);
    ASSERT_EQ(WindowAreaSize(), 4 * 2 * 2);
    std::vector<uint8_t> saved(static_cast<std::size_t>(WindowAreaSize()));
    SaveWindowArea(saved);
    platform::Cell first = platform::Video().Read(4, 4);
    platform::Cell fifth = platform::Video().Read(4, 5);
    EXPECT_EQ(saved[0], platform::CellCharacter(first));
    EXPECT_EQ(saved[1], platform::CellAttribute(first));
    EXPECT_EQ(saved[8], platform::CellCharacter(fifth)) << "the second row follows the first";

    const std::string before = ScreenDump();
    const std::string firstRow = ScreenBytes(5, 5, 4);
    platform::SetTextAttr(0x70);
    platform::ClrScr();
    RestoreWindowArea(saved);
    EXPECT_EQ(ScreenDump(), before);

    // A short buffer gives back only the cells it holds.
    platform::ClrScr();
    RestoreWindowArea(std::span<const uint8_t>(saved).first(3 * 2));
    EXPECT_EQ(ScreenBytes(5, 5, 4), firstRow.substr(0, 3) + " ");
    EXPECT_EQ(ScreenBytes(5, 6, 4), "    ");
  });
}

TEST_F(DirectOutputTest, DrawDoubleBoxGoesThroughTheTextOutputInTheGivenColour) {
  OnForeground([] {
    platform::Window(2, 1, 60, 8);
    platform::TextBackground(4);
    platform::ClrScr();
    DrawDoubleBox(2, 1, 58, 3, 15);
    EXPECT_EQ(ScreenBytes(3, 1, 57), Cp("╔") + std::string(55, '\xCD') + Cp("╗"));
    EXPECT_EQ(ScreenBytes(3, 2, 57), Cp("║") + std::string(55, ' ') + Cp("║"));
    EXPECT_EQ(ScreenBytes(3, 3, 57), Cp("╚") + std::string(55, '\xCD') + Cp("╝"));
    EXPECT_EQ(AttributeAt(3, 1), 0x4F);
    EXPECT_EQ(AttributeAt(59, 3), 0x4F);
    EXPECT_EQ(platform::TextAttr(), 0x4F) << "the colour stays set";
  });
}

}  // namespace
}  // namespace screen::testing
