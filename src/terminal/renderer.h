#pragma once
// Draws the 80 x 25 text screen in a terminal. It keeps what the terminal
// shows (the front buffer) and produces only the bytes that bring it to a
// new snapshot: cursor moves, SGR colours and the code page 437 glyphs in
// UTF-8, one frame at a time. Cells with the blink bit are drawn in the
// blink phase the caller gives, so only they change when the phase flips.
#include <array>
#include <cstdint>
#include <string>

#include "platform/video_memory.h"

namespace terminal {

struct ScreenSnapshot {
  std::array<platform::Cell, platform::ScreenColumns * platform::ScreenRows> cells{};
  int cursorColumn = 0;  // from 0
  int cursorRow = 0;
  platform::CursorLines cursor;
};

// Copies the video memory (cells, cursor position and shape).
ScreenSnapshot TakeSnapshot(const platform::VideoMemory& video);

class Renderer {
 public:
  // Whether the terminal says it draws 24-bit colour (COLORTERM is
  // "truecolor" or "24bit").
  static bool TerminalOffersTrueColour();
  // Draw the sixteen PC colours exactly, as 24-bit colours, instead of the
  // terminal's own palette of SGR colours.
  void UseTrueColour(bool on) {
    trueColour_ = on;
    Invalidate();
  }

  // The terminal's size is new (or first known): the next frame draws everything.
  void Resize(int columns, int rows);
  // Forgets what the terminal shows, so the next frame draws everything.
  void Invalidate();

  // The bytes of one frame; empty when the terminal already shows it.
  // blinkOn: the phase of the blink (true: blinking characters visible).
  std::string Frame(const ScreenSnapshot& snapshot, bool blinkOn);

  // Whether the last snapshot had blinking cells (then the phase matters).
  bool HasBlinkingCells() const { return hasBlinkingCells_; }
  // True while the terminal is smaller than the screen.
  bool TooSmall() const { return columns_ < platform::ScreenColumns || rows_ < platform::ScreenRows; }

 private:
  enum class CursorStyle : uint8_t { Block, Underline };

  std::string SizeNotice() const;
  void DrawCells(const ScreenSnapshot& snapshot, bool blinkOn, std::string& out);
  void MoveTo(int column, int row, std::string& out);

  bool trueColour_ = false;
  int columns_ = platform::ScreenColumns;
  int rows_ = platform::ScreenRows;
  bool frontValid_ = false;
  bool noticeShown_ = false;
  bool hasBlinkingCells_ = false;
  // What the terminal shows: each cell as drawn (blink phase applied, blink bit clear).
  std::array<platform::Cell, platform::ScreenColumns * platform::ScreenRows> front_{};
  uint8_t shownAttribute_ = 0;
  bool attributeKnown_ = false;
  // The terminal's cursor while drawing; -1 when unknown.
  int cursorColumn_ = -1;
  int cursorRow_ = -1;
  bool cursorVisible_ = true;
  bool cursorStyleKnown_ = false;
  CursorStyle cursorStyle_ = CursorStyle::Underline;
  int shownCursorColumn_ = -1;
  int shownCursorRow_ = -1;
};

}  // namespace terminal
