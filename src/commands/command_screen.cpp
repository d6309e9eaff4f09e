#include "commands/command_screen.h"

#include "platform/text_output.h"
#include "screen/failure_notice.h"
#include "screen/main_layout.h"

namespace commands {
namespace {

void BackToLogWindow() {
  platform::TextBackground(2);
  screen::MakeLogWindowCurrent();
}

}  // namespace

void ShowPanelValue(int column, int row, std::string_view text) {
  screen::MakeStatusPanelCurrent();
  platform::GotoXY(column, row);
  platform::Write(text);
  BackToLogWindow();
}

void ShowBottomLineMessage(int lastColumn, std::string_view text) {
  platform::Window(3, 25, lastColumn, 25);
  platform::TextBackground(6);
  platform::TextColor(15);
  platform::ClrScr();
  platform::Write(text);
  BackToLogWindow();
}

bool RunFileWork(std::string_view whatNotDone, const std::function<void(platform::FileWrites&)>& work) {
  if (screen::RunFileJob(whatNotDone, work)) return true;
  BackToLogWindow();
  return false;
}

std::string_view Parameter(std::string_view text, std::size_t first, std::size_t count) {
  if (first < 1 || first > text.size()) return {};
  return text.substr(first - 1, count);
}

std::optional<long> DecimalNumber(std::string_view text, long max) {
  if (text.empty()) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > max) return std::nullopt;
  }
  return value;
}

}  // namespace commands
