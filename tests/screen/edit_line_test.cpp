#include "screen/edit_line.h"

#include <string>
#include <vector>

#include "screen/toolkit_fixture.h"

namespace screen::testing {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;
namespace keys = harness::keys;

// The CW buffer editor's place: a window over columns 1..76, rows 21..24,
// the line at interior (23, 2), screen column 24, row 23.
class EditLineTest : public ToolkitTest {
 protected:
  static constexpr int LineColumn = 24;
  static constexpr int LineRow = 23;

  void StartLine(std::string preset, int width) {
    Start([this, preset = std::move(preset), width] {
      OpenWindow(1, 21, 76, 24, " CW BUFFER F1 ", 0x0A, 0x0C);
      platform::TextBackground(1);
      platform::TextColor(14);
      platform::ClrScr();
      result = EditLine(23, 2, width, preset);
    });
  }
  std::string Line(int count) { return ScreenBytes(LineColumn, LineRow, count); }

  std::string result = "not ended";
};

// Groups of keys; the editor is let to wait for a key after each group.
struct PresetCase {
  std::string name;
  std::vector<harness::Key> typedAhead;  // already queued when the editor starts
  std::vector<std::vector<harness::Key>> steps;
  std::string result;
};

harness::Key Char(char c) { return {static_cast<uint8_t>(c), 0}; }

TEST_F(EditLineTest, ThePresetRules) {
  const std::vector<PresetCase> cases = {
      {"typing replaces the preset", {}, {{Char('x'), Char('Y'), keys::Enter}}, "xY"},
      {"Enter first accepts it", {}, {{keys::Enter}}, "CQ TEST"},
      {"Esc first gives an empty text", {}, {{keys::Esc}}, ""},
      {"Esc later too", {}, {{Char('A'), keys::Esc}}, ""},
      {"Backspace first keeps it", {}, {{keys::Backspace, keys::Enter}}, "CQ TEST"},
      {"then Backspace edits it", {}, {{keys::Backspace, keys::Backspace, keys::Enter}}, "CQ TES"},
      {"an extended key first keeps it", {}, {{keys::F(1)}, {keys::Enter}}, "CQ TEST"},
      {"an extended key discards the keys typed ahead", {Char('A'), keys::Left, Char('B')}, {{keys::Enter}}, "A"},
      {"a control key first keeps it", {}, {{keys::Tab, keys::Enter}}, "CQ TEST"},
      {"only storable bytes are taken",
       {},
       {{Char('A'), Char('\x01'), keys::Tab, keys::CtrlEnter, Char('\x7F'), Char('\xFF'), Char('\x82'), keys::Enter}},
       "A\x82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (harness::Key key : c.typedAhead) machine.Press(key);
    StartLine("CQ TEST", 50);
    for (const auto& step : c.steps) {
      for (harness::Key key : step) machine.Press(key);
      ASSERT_TRUE(machine.WaitIdle());
    }
    Finish();
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(EditLineTest, TheLineShowsItsUnderscoreCursorOnFieldArea) {
  StartLine("", 5);
  EXPECT_EQ(Line(7), "_\xDB\xDB\xDB\xDB\xDB ");
  EXPECT_EQ(AttributeAt(LineColumn, LineRow), 0x1E);
  EXPECT_EQ(AttributeAt(LineColumn + 1, LineRow), 0x01) << "blue blocks on black: the empty field";
  Type("cq");
  EXPECT_EQ(Line(6), "cq_\xDB\xDB\xDB");
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(result, "cq");
  EXPECT_EQ(Line(6), "cq\xDB\xDB\xDB\xDB") << "shown without the underscore at the end";
}

TEST_F(EditLineTest, TypingPastTheWidthScrollsTheTextLeft) {
  StartLine("", 5);
  Type("123456789");
  EXPECT_EQ(Line(7), "56789_ ");
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(result, "56789");
}

}  // namespace
}  // namespace screen::testing
