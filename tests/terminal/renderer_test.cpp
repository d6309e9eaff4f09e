#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "terminal_screen_model.h"

namespace terminal {
namespace {

using platform::MakeCell;

constexpr const char* Begin = "\x1b[?2026h";
constexpr const char* End = "\x1b[?2026l";

ScreenSnapshot BlankScreen() {
  ScreenSnapshot snapshot;
  snapshot.cells.fill(MakeCell(' ', 0x07));
  return snapshot;
}

void Put(ScreenSnapshot& snapshot, int column, int row, uint8_t character, uint8_t attribute) {
  snapshot.cells[row * platform::ScreenColumns + column] = MakeCell(character, attribute);
}

// A renderer that has drawn the blank screen once.
struct RendererTest : testing::Test {
  RendererTest() { renderer.Frame(screen, true); }
  Renderer renderer;
  ScreenSnapshot screen = BlankScreen();
};

TEST(Renderer, FirstFrameDrawsEverythingInOneSynchronizedUpdate) {
  Renderer renderer;
  std::string expected = std::string(Begin) + "\x1b[?25l\x1b[0m\x1b[2J";
  for (int row = 1; row <= 25; ++row) {
    expected += "\x1b[" + std::to_string(row) + ";1H";
    if (row == 1) expected += "\x1b[37;40m";
    expected += std::string(80, ' ');
  }
  expected += std::string("\x1b[3 q\x1b[1;1H\x1b[?25h") + End;
  EXPECT_EQ(renderer.Frame(BlankScreen(), true), expected);
}

TEST_F(RendererTest, NothingChangedWritesNothing) {
  EXPECT_EQ(renderer.Frame(screen, true), "");
  EXPECT_EQ(renderer.Frame(screen, false), "");  // no blinking cells: the phase does not matter
}

TEST_F(RendererTest, ColourChangeDrawsOnlyThatCell) {
  Put(screen, 10, 5, 'A', 0x1E);  // yellow on blue
  EXPECT_EQ(renderer.Frame(screen, true),
            std::string(Begin) + "\x1b[?25l\x1b[6;11H\x1b[93;44mA\x1b[1;1H\x1b[?25h" + End);
  // The next cell in the same colour needs no new SGR and no cursor move.
  Put(screen, 11, 5, 'B', 0x1E);
  Put(screen, 12, 5, 'C', 0x07);
  EXPECT_EQ(renderer.Frame(screen, true),
            std::string(Begin) + "\x1b[?25l\x1b[6;12HB\x1b[37;40mC\x1b[1;1H\x1b[?25h" + End);
}

TEST_F(RendererTest, PcColoursMapToAnsiColours) {
  // PC order: black, blue, green, cyan, red, magenta, brown, grey, then the bright ones.
  const int foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  const int background[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      Put(screen, 0, 1, 'x', static_cast<uint8_t>(bg << 4 | fg));
      std::string sgr = "\x1b[" + std::to_string(foreground[fg]) + ";" + std::to_string(background[bg]) + "mx";
      std::string frame = renderer.Frame(screen, true);
      EXPECT_NE(frame.find(sgr), std::string::npos) << "attribute " << (bg << 4 | fg) << ": " << frame;
    }
  }
}

TEST_F(RendererTest, CursorMoveAndShape) {
  screen.cursorColumn = 5;
  screen.cursorRow = 2;
  EXPECT_EQ(renderer.Frame(screen, true), std::string(Begin) + "\x1b[3;6H" + End);
  screen.cursor = {0, 31};  // insert: a block
  EXPECT_EQ(renderer.Frame(screen, true), std::string(Begin) + "\x1b[1 q" + End);
  screen.cursor = {30, 31};  // overwrite: an underline
  EXPECT_EQ(renderer.Frame(screen, true), std::string(Begin) + "\x1b[3 q" + End);
  screen.cursor = {0x20, 0x20};  // hidden
  EXPECT_EQ(renderer.Frame(screen, true), std::string(Begin) + "\x1b[?25l" + End);
  EXPECT_EQ(renderer.Frame(screen, true), "");
  screen.cursor = {6, 7};
  EXPECT_EQ(renderer.Frame(screen, true), std::string(Begin) + "\x1b[?25h" + End);
}

TEST_F(RendererTest, BlinkRedrawsOnlyTheBlinkingCells) {
  Put(screen, 0, 0, 'B', 0x87);  // blinking grey on black, under the cursor
  EXPECT_EQ(renderer.Frame(screen, true), std::string(Begin) + "\x1b[?25lB\x1b[1;1H\x1b[?25h" + End);
  EXPECT_TRUE(renderer.HasBlinkingCells());
  EXPECT_EQ(renderer.Frame(screen, false), std::string(Begin) + "\x1b[?25l \x1b[1;1H\x1b[?25h" + End);
  EXPECT_EQ(renderer.Frame(screen, false), "");
  EXPECT_EQ(renderer.Frame(screen, true), std::string(Begin) + "\x1b[?25lB\x1b[1;1H\x1b[?25h" + End);
  Put(screen, 0, 0, 'B', 0x07);
  renderer.Frame(screen, true);
  EXPECT_FALSE(renderer.HasBlinkingCells());
}

TEST_F(RendererTest, SmallTerminalShowsTheNoticeUntilItGrows) {
  renderer.Resize(79, 25);
  EXPECT_TRUE(renderer.TooSmall());
  EXPECT_EQ(renderer.Frame(screen, true),
            std::string(Begin) + "\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1H" +
                "Terminal is 79 x 25; zentclog needs 80 x 25. Please enlarge it." + End);
  Put(screen, 3, 3, 'Z', 0x07);
  EXPECT_EQ(renderer.Frame(screen, true), "");  // the program goes on; nothing is drawn

  renderer.Resize(20, 10);  // narrower than the notice: it wraps at the spaces
  EXPECT_EQ(renderer.Frame(screen, true), std::string(Begin) + "\x1b[0m\x1b[2J\x1b[?25l" +
                                              "\x1b[1;1HTerminal is 20 x 10;\x1b[2;1Hzentclog needs 80 x" +
                                              "\x1b[3;1H25. Please enlarge\x1b[4;1Hit." + End);
  renderer.Resize(6, 3);  // a word longer than a line is cut; no more lines than rows
  EXPECT_EQ(renderer.Frame(screen, true), std::string(Begin) + "\x1b[0m\x1b[2J\x1b[?25l" +
                                              "\x1b[1;1HTermin\x1b[2;1Hal is\x1b[3;1H6 x 3;" + End);

  renderer.Resize(100, 40);  // larger: drawn at the top left
  std::string frame = renderer.Frame(screen, true);
  EXPECT_EQ(frame.rfind(std::string(Begin) + "\x1b[0m\x1b[2J\x1b[1;1H\x1b[37;40m", 0), 0u) << frame;
  EXPECT_NE(frame.find("\x1b[4;1H   Z"), std::string::npos);
}

TEST(Renderer, TrueColourDrawsThePcPaletteExactly) {
  struct ColourCase {
    uint8_t attribute;
    const char* sgr;
  };
  for (const auto& [attribute, sgr] : {
           ColourCase{0x6F, "\x1b[38;2;255;255;255;48;2;170;85;0m"},  // white on brown, not on olive
           ColourCase{0x06, "\x1b[38;2;170;85;0;48;2;0;0;0m"},
           ColourCase{0x1E, "\x1b[38;2;255;255;85;48;2;0;0;170m"},
           ColourCase{0x49, "\x1b[38;2;85;85;255;48;2;170;0;0m"},
           ColourCase{0xB8, "\x1b[38;2;85;85;85;48;2;0;170;170m"},  // the blink bit is no colour
       }) {
    Renderer renderer;
    renderer.UseTrueColour(true);
    ScreenSnapshot screen = BlankScreen();
    Put(screen, 0, 0, 'A', attribute);
    std::string frame = renderer.Frame(screen, true);
    EXPECT_NE(frame.find(std::string("\x1b[1;1H") + sgr + "A"), std::string::npos) << int{attribute} << frame.substr(0, 80);
  }
  Renderer plain;
  ScreenSnapshot screen = BlankScreen();
  Put(screen, 0, 0, 'A', 0x6F);
  EXPECT_NE(plain.Frame(screen, true).find("\x1b[1;1H\x1b[97;43mA"), std::string::npos) << "SGR colours otherwise";
}

TEST(Renderer, TrueColourIsWhatCOLORTERMSays) {
  const char* saved = std::getenv("COLORTERM");
  std::string savedValue = saved ? saved : "";
  for (const auto& [value, expected] : {std::pair{"truecolor", true}, {"24bit", true}, {"256color", false}, {"", false}}) {
    setenv("COLORTERM", value, 1);
    EXPECT_EQ(Renderer::TerminalOffersTrueColour(), expected) << value;
  }
  unsetenv("COLORTERM");
  EXPECT_FALSE(Renderer::TerminalOffersTrueColour());
  if (saved) setenv("COLORTERM", savedValue.c_str(), 1);
}

TEST_F(RendererTest, ResizeRedrawsEverything) {
  renderer.Resize(80, 25);
  std::string frame = renderer.Frame(screen, true);
  EXPECT_NE(frame.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(frame.find("\x1b[25;1H"), std::string::npos);
}

// Drops the CSI sequences, leaving the text the terminal shows.
std::string TextOf(const std::string& frame) {
  std::string text;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (frame[i] == '\x1b' && i + 1 < frame.size() && frame[i + 1] == '[') {
      i += 2;
      while (i < frame.size() && !(frame[i] >= 0x40 && frame[i] <= 0x7E)) ++i;
      continue;
    }
    text += frame[i];
  }
  return text;
}

TEST_F(RendererTest, EveryCodeShowsItsGlyphAndNoControlByte) {
  for (int code = 0; code < 256; ++code) Put(screen, code % 80, code / 80, static_cast<uint8_t>(code), 0x07);
  std::string text = TextOf(renderer.Frame(screen, true));
  for (unsigned char byte : text) EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "control byte " << int(byte);
  for (const char* glyph : {"☺", "◘", "○", "◙", "♪", "←", "⌂", "╔", "■", "\u00a0"}) {
    EXPECT_NE(text.find(glyph), std::string::npos) << glyph;
  }
}

// Random changes, blink phases, cursor moves and resizes: after every
// frame the terminal shows exactly the screen.
TEST(Renderer, TerminalShowsTheScreenAfterEveryFrame) {
  std::mt19937 random(2026);
  Renderer renderer;
  TerminalScreenModel terminal;
  ScreenSnapshot screen = BlankScreen();
  for (int frame = 0; frame < 300; ++frame) {
    int changes = static_cast<int>(random() % 60);
    for (int i = 0; i < changes; ++i) {
      Put(screen, static_cast<int>(random() % 80), static_cast<int>(random() % 25), static_cast<uint8_t>(random()),
          static_cast<uint8_t>(random()));
    }
    if (random() % 4 == 0) {
      screen.cursorColumn = static_cast<int>(random() % 80);
      screen.cursorRow = static_cast<int>(random() % 25);
      screen.cursor = random() % 3 == 0 ? platform::CursorLines{0x20, 0x20} : platform::CursorLines{0, 31};
    }
    if (frame % 50 == 49) renderer.Resize(80, 25);
    bool blinkOn = (frame / 4) % 2 == 0;
    terminal.Feed(renderer.Frame(screen, blinkOn));

    for (int row = 0; row < 25; ++row) {
      std::string expected;
      for (int column = 0; column < 80; ++column) {
        platform::Cell cell = screen.cells[row * 80 + column];
        bool blanked = (platform::CellAttribute(cell) & 0x80) != 0 && !blinkOn;
        platform::AppendUtf8(expected, blanked ? U' ' : platform::Cp437ToUnicode(platform::CellCharacter(cell)));
      }
      ASSERT_EQ(terminal.Row(row), expected) << "frame " << frame << ", row " << row;
    }
    ASSERT_EQ(terminal.CursorVisible(), !screen.cursor.Hidden()) << "frame " << frame;
    if (!screen.cursor.Hidden()) {
      ASSERT_EQ(terminal.CursorColumn(), screen.cursorColumn);
      ASSERT_EQ(terminal.CursorRow(), screen.cursorRow);
    }
  }
}

}  // namespace
}  // namespace terminal
