#include "terminal/renderer.h"

#include "platform/cp437.h"

namespace terminal {
namespace {

using platform::Cell;
using platform::ScreenColumns;
using platform::ScreenRows;

constexpr uint8_t BlinkBit = 0x80;

// PC colour bits are blue 1, green 2, red 4; ANSI colours count red 1,
// green 2, blue 4. So brown (6) becomes ANSI yellow (3), cyan (3) ANSI 6.
int AnsiColour(int pcColour) { return ((pcColour & 1) << 2) | (pcColour & 2) | ((pcColour & 4) >> 2); }

void AppendSgr(uint8_t attribute, std::string& out) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  int foregroundCode = foreground < 8 ? 30 + AnsiColour(foreground) : 90 + AnsiColour(foreground - 8);
  out += "\x1b[" + std::to_string(foregroundCode) + ";" + std::to_string(40 + AnsiColour(background)) + "m";
}

// The cell as it is to be seen in this blink phase: a blinking character
// is blank in the off phase; the blink bit itself is never drawn.
Cell Shown(Cell cell, bool blinkOn) {
  uint8_t attribute = platform::CellAttribute(cell);
  if ((attribute & BlinkBit) == 0) return cell;
  uint8_t character = blinkOn ? platform::CellCharacter(cell) : ' ';
  return platform::MakeCell(character, attribute & ~BlinkBit);
}

}  // namespace

ScreenSnapshot TakeSnapshot(const platform::VideoMemory& video) {
  ScreenSnapshot snapshot;
  for (int row = 0; row < ScreenRows; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) {
      snapshot.cells[row * ScreenColumns + column] = video.Read(column, row);
    }
  }
  snapshot.cursorColumn = video.CursorColumn();
  snapshot.cursorRow = video.CursorRow();
  snapshot.cursor = video.Cursor();
  return snapshot;
}

void Renderer::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  noticeShown_ = false;
  Invalidate();
}

void Renderer::Invalidate() {
  frontValid_ = false;
  attributeKnown_ = false;
  cursorColumn_ = -1;
  cursorRow_ = -1;
  shownCursorColumn_ = -1;
  shownCursorRow_ = -1;
}

std::string Renderer::Frame(const ScreenSnapshot& snapshot, bool blinkOn) {
  if (TooSmall()) {
    hasBlinkingCells_ = false;
    if (noticeShown_) return {};
    noticeShown_ = true;
    Invalidate();
    cursorVisible_ = false;
    return SizeNotice();
  }

  hasBlinkingCells_ = false;
  for (Cell cell : snapshot.cells) {
    if (platform::CellAttribute(cell) & BlinkBit) {
      hasBlinkingCells_ = true;
      break;
    }
  }

  bool fullRedraw = !frontValid_;
  std::string cells;
  DrawCells(snapshot, blinkOn, cells);

  bool wantVisible = !snapshot.cursor.Hidden() && snapshot.cursorColumn >= 0 &&
                     snapshot.cursorColumn < ScreenColumns && snapshot.cursorRow >= 0 &&
                     snapshot.cursorRow < ScreenRows;
  // The insert shape starts at the top of the cell (a block); the normal
  // and overwrite shapes sit at the bottom (an underline).
  CursorStyle style = (snapshot.cursor.start & 0x1F) <= 3 ? CursorStyle::Block : CursorStyle::Underline;
  bool cursorChanged = wantVisible != cursorVisible_;
  if (wantVisible) {
    cursorChanged = cursorChanged || snapshot.cursorColumn != shownCursorColumn_ ||
                    snapshot.cursorRow != shownCursorRow_ || !cursorStyleKnown_ || style != cursorStyle_;
  }
  if (cells.empty() && !cursorChanged && !fullRedraw) return {};

  std::string out = "\x1b[?2026h";
  if (!cells.empty() && cursorVisible_) {
    out += "\x1b[?25l";
    cursorVisible_ = false;
  }
  if (fullRedraw) out += "\x1b[0m\x1b[2J";
  out += cells;
  if (wantVisible) {
    if (!cursorStyleKnown_ || style != cursorStyle_) {
      out += style == CursorStyle::Block ? "\x1b[1 q" : "\x1b[3 q";
      cursorStyle_ = style;
      cursorStyleKnown_ = true;
    }
    MoveTo(snapshot.cursorColumn, snapshot.cursorRow, out);
    shownCursorColumn_ = snapshot.cursorColumn;
    shownCursorRow_ = snapshot.cursorRow;
    if (!cursorVisible_) {
      out += "\x1b[?25h";
      cursorVisible_ = true;
    }
  } else if (cursorVisible_) {
    out += "\x1b[?25l";
    cursorVisible_ = false;
  }
  out += "\x1b[?2026l";
  return out;
}

void Renderer::DrawCells(const ScreenSnapshot& snapshot, bool blinkOn, std::string& out) {
  for (int row = 0; row < ScreenRows; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) {
      int index = row * ScreenColumns + column;
      Cell shown = Shown(snapshot.cells[index], blinkOn);
      if (frontValid_ && front_[index] == shown) continue;
      front_[index] = shown;
      MoveTo(column, row, out);
      uint8_t attribute = platform::CellAttribute(shown);
      if (!attributeKnown_ || attribute != shownAttribute_) {
        AppendSgr(attribute, out);
        shownAttribute_ = attribute;
        attributeKnown_ = true;
      }
      platform::AppendUtf8(out, platform::Cp437ToUnicode(platform::CellCharacter(shown)));
      // After the last column the terminal's cursor position is its own business.
      if (++cursorColumn_ >= ScreenColumns) cursorColumn_ = -1;
    }
  }
  frontValid_ = true;
}

void Renderer::MoveTo(int column, int row, std::string& out) {
  if (cursorColumn_ == column && cursorRow_ == row) return;
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  cursorColumn_ = column;
  cursorRow_ = row;
}

std::string Renderer::SizeNotice() const {
  std::string text = "Terminal is " + std::to_string(columns_) + " x " + std::to_string(rows_) +
                     "; zentclog needs " + std::to_string(ScreenColumns) + " x " +
                     std::to_string(ScreenRows) + ". Please enlarge it.";
  if (columns_ <= 0) {
    text.clear();
  } else if (static_cast<int>(text.size()) > columns_) {
    text.resize(static_cast<std::size_t>(columns_));
  }
  return "\x1b[?2026h\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1H" + text + "\x1b[?2026l";
}

}  // namespace terminal
