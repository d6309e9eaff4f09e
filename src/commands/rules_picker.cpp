#include "commands/rules_picker.h"

#include <algorithm>
#include <vector>

#include "platform/notices.h"
#include "platform/text_output.h"
#include "rules/chosen_rules.h"
#include "rules/rules_file.h"
#include "screen/select_row.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"

namespace commands {
namespace {

constexpr uint8_t PickerTitleAttr = 0x0E;
constexpr uint8_t PickerFrameAttr = 0x0F;
constexpr uint8_t BarMask = 0x20;
constexpr std::string_view HotKeys = "123456789ABCDEFG";
constexpr std::size_t MaxRows = HotKeys.size();
constexpr int Left = 6, Top = 4, Right = 74;
constexpr std::size_t TextWidth = Right - Left - 5;

// "3. ARRL_JUN  ARRL June VHF Contest", or the reason it is refused.
std::string RowText(std::size_t row, const std::string& name) {
  rules::Rules rules;
  rules::RulesError error;
  std::string what = rules::LoadRulesFile(name, rules, error)
                         ? rules.Title
                         : "refused: " + (error.Line > 0 ? "line " + std::to_string(error.Line) + ": " : std::string()) +
                               error.Reason;
  std::string text = std::string(1, HotKeys[row]) + ". " + screen::Padded(name, 9) + " " + what;
  return text.substr(0, std::min(text.size(), TextWidth));
}

}  // namespace

std::optional<std::string> PickRules() {
  std::vector<std::string> names = rules::RulesFileNames();
  if (names.empty()) {
    platform::PostNotice("No rules file (NAME.RUL) here: scoring by " + rules::Current().Name);
    return std::nullopt;
  }
  if (names.size() > MaxRows) names.resize(MaxRows);
  auto current = std::find(names.begin(), names.end(), rules::Current().Name);
  int row = current == names.end() ? 0 : static_cast<int>(current - names.begin());
  int rows = static_cast<int>(names.size());

  platform::TextBackground(0);
  screen::OpenWindow(Left, Top, Right, Top + rows + 1, " RULES OF THE CONTEST ", PickerTitleAttr, PickerFrameAttr);
  platform::ClrScr();
  for (int i = 0; i < rows; ++i) {
    platform::GotoXY(3, i + 1);
    platform::Write(RowText(static_cast<std::size_t>(i), names[static_cast<std::size_t>(i)]));
  }
  uint8_t picked = screen::SelectRow(2, 1, Right - Left - 1, rows, row, BarMask, HotKeys.substr(0, names.size()));
  screen::CloseWindow();
  if (picked == screen::NoRowChosen) return std::nullopt;
  return names[picked];
}

}  // namespace commands
