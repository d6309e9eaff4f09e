#include "export/contest_id_picker.h"

#include <algorithm>

#include "platform/text_output.h"
#include "reports/log_details.h"
#include "screen/edit_field.h"
#include "screen/select_row.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"

namespace exports {
namespace {

using screen::Trimmed;

constexpr uint8_t PickerTitleAttr = 0x0E;
constexpr uint8_t PickerFrameAttr = 0x0F;
constexpr uint8_t BarMask = 0x20;
constexpr int FreeRow = static_cast<int>(CabrilloVhfContests.size()) + 1;
constexpr int FreeColumn = 13;  // behind "8. OTHER: "

void WriteAt(int column, int row, std::string_view text) {
  platform::GotoXY(column, row);
  platform::Write(text);
}

// The free entry until it holds an identifier (Enter) or Esc.
std::optional<std::string> EditFreeEntry(std::string& text) {
  for (;;) {
    screen::EditResult result = screen::EditField(FreeColumn, FreeRow, static_cast<int>(reports::ContestIdWidth), text);
    if (result == screen::EditResult::Esc) return std::nullopt;
    std::string id = Trimmed(text);
    if (result == screen::EditResult::Enter && reports::IsContestId(id)) return id;
  }
}

}  // namespace

std::optional<std::string> PickContestId(std::string_view current) {
  auto listed = std::find(CabrilloVhfContests.begin(), CabrilloVhfContests.end(), current);
  int row = static_cast<int>(listed - CabrilloVhfContests.begin());  // FreeRow - 1 when not listed
  std::string freeText = listed == CabrilloVhfContests.end() ? std::string(current) : std::string();

  platform::TextBackground(0);
  screen::OpenWindow(20, 7, 62, 8 + FreeRow, " CONTEST (CABRILLO) ", PickerTitleAttr, PickerFrameAttr);
  platform::ClrScr();
  for (int i = 1; i < FreeRow; ++i) {
    WriteAt(3, i, std::to_string(i) + ". " + std::string(CabrilloVhfContests[static_cast<std::size_t>(i - 1)]));
  }
  WriteAt(3, FreeRow, std::to_string(FreeRow) + ". OTHER: " + freeText);

  std::optional<std::string> chosen;
  for (;;) {
    // A listed row's digit moves the bar there; the free entry's digit opens
    // the field at once, so that what is typed after it goes into the field
    // (a "1" in IARU-R1-VHF must not move the bar to the first contest).
    uint8_t picked = screen::SelectRowChoosing(2, 1, 40, FreeRow, row, BarMask, "12345678", "8");
    if (picked == screen::NoRowChosen) break;
    row = picked;
    if (picked + 1 < FreeRow) {
      chosen = std::string(CabrilloVhfContests[picked]);
      break;
    }
    chosen = EditFreeEntry(freeText);
    if (chosen) break;
  }
  screen::CloseWindow();
  return chosen;
}

}  // namespace exports
