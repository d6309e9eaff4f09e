#include "platform/text_output.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video_memory.h"

namespace platform {
namespace {

// Only the foreground writes through the text output; the cursor it keeps
// is mirrored into video memory after every operation.
struct Output {
  int left = 0, top = 0, right = ScreenColumns - 1, bottom = ScreenRows - 1;
  int column = 0, row = 0;  // absolute, from 0
  uint8_t attribute = 0x07;
};
Output out;

// The copy of the screen a TextBatch writes to: the cells written so far,
// the others read through from the video memory.
struct Batch {
  int depth = 0;
  std::array<Cell, ScreenColumns * ScreenRows> cells{};
  std::bitset<ScreenColumns * ScreenRows> written;
};
Batch batch;

Cell ReadCell(int column, int row) {
  int index = row * ScreenColumns + column;
  if (batch.depth > 0 && batch.written[static_cast<std::size_t>(index)]) return batch.cells[static_cast<std::size_t>(index)];
  return Video().Read(column, row);
}

void WriteCell(int column, int row, Cell cell) {
  if (batch.depth == 0) {
    Video().Write(column, row, cell);
    return;
  }
  auto index = static_cast<std::size_t>(row * ScreenColumns + column);
  batch.cells[index] = cell;
  batch.written.set(index);
}

void ShowCursor() {
  if (batch.depth == 0) Video().SetCursor(out.column, out.row);
}

void FillRow(int row, int fromColumn, int toColumn) {
  for (int c = fromColumn; c <= toColumn; ++c) WriteCell(c, row, MakeCell(' ', out.attribute));
}

void ScrollWindowUp() {
  for (int r = out.top; r < out.bottom; ++r) {
    for (int c = out.left; c <= out.right; ++c) WriteCell(c, r, ReadCell(c, r + 1));
  }
  FillRow(out.bottom, out.left, out.right);
}

void LineFeed() {
  if (out.row < out.bottom) {
    ++out.row;
  } else {
    ScrollWindowUp();
  }
}

void Put(uint8_t character) {
  switch (character) {
    case 7:  // the bell: queued, the output goes on at once
      QueueTone(800, 50);
      return;
    case 8:
      if (out.column > out.left) --out.column;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      out.column = out.left;
      return;
    default:
      WriteCell(out.column, out.row, MakeCell(character, out.attribute));
      if (++out.column > out.right) {
        out.column = out.left;
        LineFeed();
      }
  }
}

}  // namespace

void Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > ScreenColumns || y2 > ScreenRows || x1 > x2 || y1 > y2) return;
  out.left = x1 - 1;
  out.top = y1 - 1;
  out.right = x2 - 1;
  out.bottom = y2 - 1;
  out.column = out.left;
  out.row = out.top;
  ShowCursor();
}

TextState GetTextState() {
  return {static_cast<uint8_t>(out.left),           static_cast<uint8_t>(out.top),
          static_cast<uint8_t>(out.right),          static_cast<uint8_t>(out.bottom),
          static_cast<uint8_t>(out.column - out.left + 1), static_cast<uint8_t>(out.row - out.top + 1),
          out.attribute};
}

void SetTextState(const TextState& state) {
  if (state.left <= state.right && state.right < ScreenColumns && state.top <= state.bottom &&
      state.bottom < ScreenRows) {
    out.left = state.left;
    out.top = state.top;
    out.right = state.right;
    out.bottom = state.bottom;
  }
  out.column = out.left;
  out.row = out.top;
  GotoXY(state.cursorColumn, state.cursorRow);
  out.attribute = state.attribute;
  ShowCursor();
}

void GotoXY(int column, int row) {
  int c = out.left + column - 1;
  int r = out.top + row - 1;
  if (column < 1 || row < 1 || c > out.right || r > out.bottom) return;
  out.column = c;
  out.row = r;
  ShowCursor();
}

int WhereX() { return out.column - out.left + 1; }
int WhereY() { return out.row - out.top + 1; }
int WindowWidth() { return out.right - out.left + 1; }
int WindowHeight() { return out.bottom - out.top + 1; }

void ClrScr() {
  for (int r = out.top; r <= out.bottom; ++r) FillRow(r, out.left, out.right);
  out.column = out.left;
  out.row = out.top;
  ShowCursor();
}

void ClrEol() { FillRow(out.row, out.column, out.right); }

void ScrollUp() { ScrollWindowUp(); }

uint8_t TextAttr() { return out.attribute; }
void SetTextAttr(uint8_t attribute) { out.attribute = attribute; }

void TextColor(uint8_t colour) {
  if (colour > 15) colour = (colour & 0x0F) | 0x80;
  out.attribute = static_cast<uint8_t>((out.attribute & 0x70) | colour);
}

void TextBackground(uint8_t colour) {
  out.attribute = static_cast<uint8_t>((out.attribute & 0x8F) | ((colour & 0x07) << 4));
}

void Write(std::string_view text) {
  for (char c : text) Put(static_cast<uint8_t>(c));
  ShowCursor();
}

void Write(char character) {
  Put(static_cast<uint8_t>(character));
  ShowCursor();
}

void WriteLn(std::string_view text) {
  for (char c : text) Put(static_cast<uint8_t>(c));
  Put(13);
  Put(10);
  ShowCursor();
}

namespace {

LineInput ReadLineEndedBy(int maxLength, bool escLeaves, std::string_view leaveScans, std::string_view preset = {}) {
  LineInput input;
  std::string& text = input.text;
  text = preset.substr(0, static_cast<std::size_t>(std::max(maxLength, 0)));
  Write(text);
  bool presetShown = !text.empty();  // until a key changes it
  for (;;) {
    uint8_t key = ReadKey();
    if (key == ascii::Enter) {
      WriteLn();
      return input;
    }
    if (key == ascii::Esc && escLeaves) {
      input.key = ascii::Esc;
      return input;
    }
    if (key == 0) {
      uint8_t scan = ReadKey();  // the scan code of an extended key
      if (leaveScans.find(static_cast<char>(scan)) != std::string_view::npos) {
        input.key = 0;
        input.scan = scan;
        return input;
      }
      continue;
    }
    if (key == ascii::Backspace || key == ascii::CtrlBackspace) {
      presetShown = false;
      if (!text.empty()) {
        text.pop_back();
        Write("\b \b");
      }
      continue;
    }
    if (key < 32 || key == 127 || key == 255) continue;
    if (presetShown) {  // the first character typed replaces the preset
      presetShown = false;
      Write(std::string(text.size(), '\b') + std::string(text.size(), ' ') + std::string(text.size(), '\b'));
      text.clear();
    }
    if (static_cast<int>(text.size()) >= maxLength) continue;
    text += static_cast<char>(key);
    Write(static_cast<char>(key));
  }
}

}  // namespace

std::string ReadLine(int maxLength) { return ReadLineEndedBy(maxLength, false, {}).text; }

LineInput ReadLineOrLeave(int maxLength, std::string_view leaveScans, std::string_view preset) {
  return ReadLineEndedBy(maxLength, true, leaveScans, preset);
}

void ResetTextOutput() {
  out = Output{};
  batch.depth = 0;
  batch.written.reset();
  ShowCursor();
}

TextBatch::TextBatch() { ++batch.depth; }

TextBatch::~TextBatch() {
  if (--batch.depth > 0) return;
  HeldDoorbell together;
  for (std::size_t i = 0; i < batch.cells.size(); ++i) {
    if (batch.written[i]) Video().Write(static_cast<int>(i) % ScreenColumns, static_cast<int>(i) / ScreenColumns, batch.cells[i]);
  }
  batch.written.reset();
  ShowCursor();
}

}  // namespace platform
