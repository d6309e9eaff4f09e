#include "terminal/renderer.h"

#include <cstdlib>
#include <string_view>
#include <vector>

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

// The colours of the PC's text screen as red, green, blue. Brown (6) is not
// dark yellow: its green is halved.
constexpr uint8_t PcPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

std::string TrueColour(int colour) {
  const uint8_t* rgb = PcPalette[colour];
  return std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]);
}

void AppendTrueColourSgr(uint8_t attribute, std::string& out) {
  out += "\x1b[38;2;" + TrueColour(attribute & 0x0F) + ";48;2;" + TrueColour((attribute >> 4) & 0x07) + "m";
}

// The words of a text in lines of at most width characters; a word longer
// than a line is cut.
std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  auto limit = static_cast<std::size_t>(width);
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    std::string_view word = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() : end + 1;
    while (!word.empty()) {
      std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
      if (needed <= limit) {
        if (!line.empty()) line += ' ';
        line += word;
        word = {};
      } else if (line.empty()) {
        lines.emplace_back(word.substr(0, limit));
        word.remove_prefix(limit);
      } else {
        lines.push_back(std::move(line));
        line.clear();
      }
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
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
        if (trueColour_) {
          AppendTrueColourSgr(attribute, out);
        } else {
          AppendSgr(attribute, out);
        }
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

bool Renderer::TerminalOffersTrueColour() {
  const char* colourTerm = std::getenv("COLORTERM");
  if (colourTerm == nullptr) return false;
  std::string_view value = colourTerm;
  return value == "truecolor" || value == "24bit";
}

std::string Renderer::SizeNotice() const {
  std::string text = "Terminal is " + std::to_string(columns_) + " x " + std::to_string(rows_) +
                     "; zentclog needs " + std::to_string(ScreenColumns) + " x " +
                     std::to_string(ScreenRows) + ". Please enlarge it.";
  std::string out = "\x1b[?2026h\x1b[0m\x1b[2J\x1b[?25l";
  int row = 0;
  for (const std::string& line : WrapWords(text, columns_)) {
    if (++row > rows_) break;
    out += "\x1b[" + std::to_string(row) + ";1H" + line;
  }
  return out + "\x1b[?2026l";
}

}  // namespace terminal
