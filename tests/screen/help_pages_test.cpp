#include "screen/help_pages.h"

#include <string>
#include <vector>

#include "screen/toolkit_fixture.h"

namespace screen::testing {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;
using harness::ScreenDump;
namespace keys = harness::keys;

// The window covers the whole screen; its interior is columns 2..79 and
// rows 2..24, and each text line starts at interior column 6 (screen 7).
constexpr int TextColumn = 7;
constexpr int FirstRow = 2;
constexpr int TextWidth = 73;  // screen columns 7..79

// Line n of the text (from 1), or nothing past its end.
std::string_view TextLine(int n) {
  auto text = HelpText();
  return n >= 1 && n <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(n - 1)] : std::string_view{};
}

class HelpPagesTest : public ToolkitTest {
 protected:
  void StartHelp() {
    FillPattern();
    before = ScreenDump();
    Start([] { ShowHelp(); });
  }

  // Checks that the window shows lines top + 1 .. top + 23, each in its
  // colour on blue, and blank rows past the end of the text.
  void ExpectView(int top) {
    for (int row = 1; row <= HelpViewRows; ++row) {
      std::string_view line = TextLine(top + row);
      std::string expected(line);
      expected.resize(TextWidth, ' ');
      int screenRow = FirstRow + row - 1;
      EXPECT_EQ(ScreenBytes(TextColumn, screenRow, TextWidth), expected) << "view from " << top << ", row " << row;
      EXPECT_EQ(ScreenBytes(2, screenRow, 5), "     ") << "view from " << top << ", row " << row;
      if (!line.empty()) {
        EXPECT_EQ(AttributeAt(TextColumn, screenRow), 0x10 | HelpLineColour(line)) << "row " << row;
      }
    }
  }

  std::string before;
};

TEST_F(HelpPagesTest, TheFirstViewIsTheCommandPage) {
  StartHelp();
  EXPECT_SCREEN("help_page_1");
  ExpectView(0);
  EXPECT_EQ(AttributeAt(TextColumn, 2), 0x1E) << "the STACKS line is yellow on blue";
  EXPECT_EQ(AttributeAt(TextColumn, 4), 0x1B) << "a heading starts with a blank and is light cyan";
  Press({keys::Up});
  ExpectView(0);
  Press({keys::Esc});
  Finish();
}

TEST_F(HelpPagesTest, TheKeyPageShowsItsGlyphs) {
  StartHelp();
  Press({keys::PgDn});
  EXPECT_SCREEN("help_page_2");
  // Line 29 (the key page's heading) stands on view row 6, line 36 on row 13.
  EXPECT_EQ(ScreenBytes(TextColumn + 64, 7, 3), "\x18,\x19");
  EXPECT_EQ(ScreenBytes(TextColumn, 14, 1), "\x19");
  EXPECT_EQ(ScreenBytes(TextColumn + 40, 14, 2), "\xEFs");
  Press({keys::Esc});
  Finish();
}

struct ScrollCase {
  std::string name;
  std::vector<harness::Key> keys;
  int top;
};

TEST_F(HelpPagesTest, TheViewScrollsWithinTheText) {
  std::vector<harness::Key> downs(45, keys::Down);
  const std::vector<ScrollCase> cases = {
      {"PgDn", {keys::PgDn}, 23},
      {"PgDn twice", {keys::PgDn, keys::PgDn}, 41},
      {"PgDn three times", {keys::PgDn, keys::PgDn, keys::PgDn}, 41},
      {"PgUp from the last view", {keys::PgDn, keys::PgDn, keys::PgUp}, 18},
      {"PgUp twice from the last view", {keys::PgDn, keys::PgDn, keys::PgUp, keys::PgUp}, 0},
      {"PgUp at the top", {keys::PgUp}, 0},
      {"Down and Up", {keys::Down, keys::Down, keys::Up}, 1},
      {"PgDn then Down", {keys::PgDn, keys::Down}, 24},
      {"Down stops at the last view", downs, 41},
      {"ordinary keys", {keys::Enter, keys::Space, {'x', 0}, keys::Tab}, 0},
      {"other extended keys", {keys::Home, keys::End, keys::F(1)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartHelp();
    for (harness::Key key : c.keys) machine.Press(key);
    ASSERT_TRUE(machine.WaitIdle());
    ExpectView(c.top);
    Press({keys::Esc});
    Finish();
    EXPECT_EQ(ScreenDump(), before) << "the screen comes back as it was";
  }
}

TEST_F(HelpPagesTest, EveryKeyRedrawsTheWholeView) {
  StartHelp();
  platform::Video().Write(10, 5, platform::MakeCell('#', 0x4F));
  platform::Video().Write(3, 23, platform::MakeCell('#', 0x4F));
  Type("x");
  ExpectView(0);
  EXPECT_EQ(AttributeAt(4, 24), 0x1E) << "the empty cells are cleared in blue";
  Press({keys::Esc});
  Finish();
}

TEST_F(HelpPagesTest, EveryOpeningStartsAtTheTop) {
  StartHelp();
  Press({keys::PgDn, keys::Esc});
  Finish();
  Start([] { ShowHelp(); });
  ExpectView(0);
  Press({keys::Esc});
  Finish();
}

TEST(HelpText, HasItsSixtyThreeLinesAndFitsTheWindow) {
  auto text = HelpText();
  ASSERT_EQ(text.size(), 63u);
  for (std::string_view line : text) EXPECT_LE(line.size(), 70u) << line;
  EXPECT_EQ(text[23].back(), ' ') << "the trailing blank stays";
  EXPECT_TRUE(text[62].empty());
  EXPECT_EQ(text[15].substr(0, 4), "ADIF");
  EXPECT_EQ(text[16].substr(0, 4), "EDI ") << "the exports are listed together";
  EXPECT_EQ(text[17].substr(0, 9), "CABRILLO ");
}

}  // namespace
}  // namespace screen::testing
