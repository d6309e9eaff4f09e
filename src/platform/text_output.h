#pragma once
// The text screen and keyboard layer the logger writes through: a current
// text window, a cursor inside it and a current attribute, with the classic
// PC text-mode semantics. Positions are 1-based and relative to the current
// window; the window corners are absolute. Writing on the last cell of the
// window's last row scrolls the window up at once.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The text output state, window corners counted from 0.
struct TextState {
  uint8_t left = 0, top = 0;       // upper-left corner
  uint8_t right = 79, bottom = 24; // lower-right corner
  uint8_t cursorColumn = 1;        // inside the window, from 1
  uint8_t cursorRow = 1;
  uint8_t attribute = 0x07;
};

// Sets the window from absolute corners counted from 1 and homes the cursor.
// Corners outside the screen or crossed are ignored.
void Window(int x1, int y1, int x2, int y2);
// The whole state, for saving and for putting it back exactly
// (corners set directly, cursor moved inside them, attribute).
TextState GetTextState();
void SetTextState(const TextState& state);

// Window-relative, from 1. A position outside the window is ignored.
void GotoXY(int column, int row);
int WhereX();
int WhereY();
int WindowWidth();
int WindowHeight();

// Clears the window (or the rest of the cursor's line) in the current attribute.
void ClrScr();
void ClrEol();
// Scrolls the window contents up by one line, the new bottom line blank.
void ScrollUp();

uint8_t TextAttr();
void SetTextAttr(uint8_t attribute);
// Foreground 0-15 (plus 128 for blink), background 0-7.
void TextColor(uint8_t colour);
void TextBackground(uint8_t colour);

// Writes at the cursor in the current attribute, advancing it, wrapping at
// the window's right edge and scrolling at its bottom. CR, LF, BS and BEL
// act as on the PC; every other byte is shown as its glyph.
void Write(std::string_view text);
void Write(char character);
void WriteLn(std::string_view text = {});

// Reads a line with echo: printable characters up to maxLength, Backspace
// removes the last one, Enter ends (and ends the output line). Control
// bytes and extended keys are ignored, so the text is safe to store.
std::string ReadLine(int maxLength);

// A line input that can also be left: Esc, or one of the extended keys
// whose scan codes are in leaveScans, ends it at once. The text is what was
// typed until then; how it ended is in the key (13 Enter, 27 Esc, 0 an
// extended key) and its scan code. A preset (at most maxLength) is shown
// and is the text: Enter keeps it, Backspace edits it, and the first
// character typed replaces it.
struct LineInput {
  std::string text;
  uint8_t key = 13;
  uint8_t scan = 0;
  bool Left() const { return key != 13; }
};
LineInput ReadLineOrLeave(int maxLength, std::string_view leaveScans, std::string_view preset = {});

// Back to the full screen, light grey on black, cursor home.
void ResetTextOutput();

// Text output that reaches the screen at once. While a batch lives (on the
// foreground), text output works on a copy of the screen's cells; its end
// puts the cells that output wrote, and the cursor, on the screen in one
// step, which the front-end sees as one change: a list written line by
// line and scrolled shows only as it ends up. Batches nest.
class TextBatch {
 public:
  TextBatch();
  ~TextBatch();
  TextBatch(const TextBatch&) = delete;
  TextBatch& operator=(const TextBatch&) = delete;
};

}  // namespace platform
