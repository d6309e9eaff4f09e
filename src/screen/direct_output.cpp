#include "screen/direct_output.h"

#include <algorithm>
#include <string>

#include "platform/text_output.h"
#include "platform/video_memory.h"
#include "screen/frame.h"

namespace screen {
namespace {

// The absolute start and the length of a run of count cells from window
// position (x, y), cut at the window's right edge; false when nothing of it
// lies inside the window.
struct Run {
  int column = 0, row = 0, cells = 0;
};

bool ClipRun(int x, int y, int count, Run& run) {
  platform::TextState window = platform::GetTextState();
  run.column = window.left + x - 1;
  run.row = window.top + y - 1;
  if (count <= 0 || x < 1 || y < 1 || run.column > window.right || run.row > window.bottom) return false;
  run.cells = std::min(count, window.right - run.column + 1);
  return true;
}

}  // namespace

void FastWrite(int x, int y, std::string_view text, uint8_t attr) {
  Run run;
  if (!ClipRun(x, y, static_cast<int>(std::min<std::size_t>(text.size(), platform::ScreenColumns)), run)) return;
  for (int i = 0; i < run.cells; ++i) {
    platform::Video().Write(run.column + i, run.row, platform::MakeCell(static_cast<uint8_t>(text[i]), attr));
  }
}

void FastFill(int x, int y, int count, uint8_t character, uint8_t attr) {
  Run run;
  if (!ClipRun(x, y, count, run)) return;
  for (int i = 0; i < run.cells; ++i) {
    platform::Video().Write(run.column + i, run.row, platform::MakeCell(character, attr));
  }
}

void WriteAt(int x, int y, std::string_view text) { FastWrite(x, y, text, platform::TextAttr()); }

void ClearField(int x, int y, int count) {
  constexpr uint8_t FullBlock = 219;
  FastFill(x, y, count, FullBlock, static_cast<uint8_t>(platform::TextAttr() >> 4));
}

void WritePadded(int x, int y, int width, std::string_view text) {
  platform::GotoXY(x, y);
  platform::Write(std::string(static_cast<std::size_t>(std::max(width, 0) + 1), ' '));
  platform::GotoXY(x, y);
  platform::Write(text);
}

void ToggleCellAttr(int x, int y, uint8_t mask) {
  if (x < 1 || y < 1 || x > platform::WindowWidth() || y > platform::WindowHeight()) return;
  platform::GotoXY(x, y);
  auto& video = platform::Video();
  int column = video.CursorColumn();
  int row = video.CursorRow();
  platform::Cell cell = video.Read(column, row);
  uint8_t attribute = static_cast<uint8_t>(platform::CellAttribute(cell) ^ mask);
  video.Write(column, row, platform::MakeCell(platform::CellCharacter(cell), attribute));
}

void ToggleBar(int x, int y, int count, uint8_t mask) {
  for (int i = 0; i < count; ++i) ToggleCellAttr(x + i, y, mask);
}

int WindowAreaSize() { return platform::WindowWidth() * platform::WindowHeight() * 2; }

void SaveWindowArea(std::span<uint8_t> buffer) {
  platform::TextState window = platform::GetTextState();
  std::size_t at = 0;
  for (int r = window.top; r <= window.bottom; ++r) {
    for (int c = window.left; c <= window.right && at + 2 <= buffer.size(); ++c) {
      platform::Cell cell = platform::Video().Read(c, r);
      buffer[at++] = platform::CellCharacter(cell);
      buffer[at++] = platform::CellAttribute(cell);
    }
  }
}

void RestoreWindowArea(std::span<const uint8_t> buffer) {
  platform::TextState window = platform::GetTextState();
  std::size_t at = 0;
  for (int r = window.top; r <= window.bottom; ++r) {
    for (int c = window.left; c <= window.right && at + 2 <= buffer.size(); ++c) {
      platform::Video().Write(c, r, platform::MakeCell(buffer[at], buffer[at + 1]));
      at += 2;
    }
  }
}

void DrawDoubleBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  const FrameSet& frame = DoubleFrame;
  auto put = [](uint8_t character) { platform::Write(static_cast<char>(character)); };
  platform::TextColor(colour);

  platform::GotoXY(x1, y1);
  put(frame.topLeft);
  for (int c = x1 + 1; c < x2; ++c) put(frame.top);
  put(frame.topRight);
  for (int r = y1 + 1; r < y2; ++r) {
    platform::GotoXY(x2, r);
    put(frame.right);
  }
  platform::GotoXY(x2, y2);
  put(frame.bottomRight);
  platform::GotoXY(x1, y2);
  put(frame.bottomLeft);
  for (int c = x1 + 1; c < x2; ++c) put(frame.bottom);
  for (int r = y1 + 1; r < y2; ++r) {
    platform::GotoXY(x1, r);
    put(frame.left);
  }
}

}  // namespace screen
