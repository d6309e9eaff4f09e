#include "screen/boxes.h"

#include <algorithm>
#include <string>

#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "screen/direct_output.h"
#include "screen/window_stack.h"

namespace screen {
namespace {

constexpr uint8_t BoxTitleAttr = 0x4F;
constexpr uint8_t BoxFrameAttr = 0x4E;
constexpr int WidestHalf = 39;

// Half the box width: half the text length, a half rounded up, plus margin.
int HalfWidth(std::string_view text, int margin) {
  std::size_t half = (std::min<std::size_t>(text.size(), 2 * WidestHalf) + 1) / 2;
  return std::min(static_cast<int>(half) + margin, WidestHalf);
}

}  // namespace

void MessageBox(int centreX, int row, std::string_view text, uint8_t attr) {
  int half = HalfWidth(text, 2);
  OpenWindow(centreX - half, row, centreX + half, row + 2, "", BoxTitleAttr, BoxFrameAttr);
  uint8_t before = platform::TextAttr();
  platform::SetTextAttr(attr);
  platform::ClrScr();
  FastWrite(3, 1, text, attr);
  platform::SetTextAttr(before);
}

uint8_t PromptBox(std::string_view message, std::string_view title) {
  const std::string lines[] = {std::string(message)};
  return PromptBox(lines, title);
}

uint8_t PromptBox(std::span<const std::string> lines, std::string_view title) {
  constexpr int CentreColumn = 32;
  constexpr int BottomRow = 23;
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  int half = HalfWidth(std::string(widest, ' '), 3);
  int rows = std::max(1, static_cast<int>(lines.size()));
  OpenWindow(CentreColumn - half, BottomRow - rows - 1, CentreColumn + half, BottomRow, " " + std::string(title) + " ",
             BoxTitleAttr, BoxFrameAttr);
  platform::TextBackground(4);
  platform::TextColor(15);
  platform::ClrScr();
  // One cell stays free, so a message neither wraps nor scrolls the box.
  std::size_t room = platform::WindowWidth() - 1;
  std::string_view shown;
  for (int row = 1; row <= static_cast<int>(lines.size()); ++row) {
    const std::string& line = lines[static_cast<std::size_t>(row - 1)];
    shown = std::string_view(line).substr(0, std::min(line.size(), room));
    platform::GotoXY(1, row);
    platform::Write(shown);
  }
  if (!shown.empty()) platform::GotoXY(static_cast<int>(shown.size()), rows);

  uint8_t key = platform::ReadKey();
  if (key == 0) platform::ReadKey();
  CloseWindow();
  return key;
}

}  // namespace screen
