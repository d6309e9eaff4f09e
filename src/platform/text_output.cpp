#include "platform/text_output.h"

#include "platform/bios.h"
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

void ShowCursor() { Video().SetCursor(out.column, out.row); }

void FillRow(int row, int fromColumn, int toColumn) {
  for (int c = fromColumn; c <= toColumn; ++c) Video().Write(c, row, MakeCell(' ', out.attribute));
}

void ScrollWindowUp() {
  auto& video = Video();
  for (int r = out.top; r < out.bottom; ++r) {
    for (int c = out.left; c <= out.right; ++c) video.Write(c, r, video.Read(c, r + 1));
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
    case 7:
      Sound(800);
      BiosWait(50'000);
      NoSound();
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
      Video().Write(out.column, out.row, MakeCell(character, out.attribute));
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

LineInput ReadLineEndedBy(int maxLength, bool escLeaves, std::string_view leaveScans) {
  LineInput input;
  std::string& text = input.text;
  for (;;) {
    uint8_t key = ReadKey();
    if (key == 13) {
      WriteLn();
      return input;
    }
    if (key == 27 && escLeaves) {
      input.key = 27;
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
    if (key == 8 || key == 127) {
      if (!text.empty()) {
        text.pop_back();
        Write("\b \b");
      }
      continue;
    }
    if (key < 32 || key == 127 || key == 255) continue;
    if (static_cast<int>(text.size()) >= maxLength) continue;
    text += static_cast<char>(key);
    Write(static_cast<char>(key));
  }
}

}  // namespace

std::string ReadLine(int maxLength) { return ReadLineEndedBy(maxLength, false, {}).text; }

LineInput ReadLineOrLeave(int maxLength, std::string_view leaveScans) {
  return ReadLineEndedBy(maxLength, true, leaveScans);
}

void ResetTextOutput() {
  out = Output{};
  ShowCursor();
}

}  // namespace platform
