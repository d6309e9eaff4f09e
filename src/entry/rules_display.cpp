/*
 * Takes points and multiplier marks from the live score by contact index, and falls back on the
 * record's own points or a blank. ShowRulesOfCompletedContact draws through the other two
 * functions, so NextIndex must already be past the contact when it is called.
 */
#include "entry/rules_display.h"

#include "logbook/band_log.h"
#include "platform/format.h"
#include "platform/notices.h"
#include "platform/text_output.h"
#include "rules/chosen_rules.h"
#include "rules/live_score.h"
#include "screen/direct_output.h"

namespace core {
namespace {

// Five cells from column 53 end at 57, which leaves column 58 between the number and its mark.
constexpr int PointsColumn = 53;
constexpr int PointsWidth = 5;
constexpr int MarkColumn = 59;

bool ShowsRulesPoints() { return !rules::Current().IsPlainDistance(); }

}  // namespace

std::string PointsShown(int index, const QsoRecord& record) {
  if (ShowsRulesPoints() && index < NextIndex) {
    const rules::ContactScore* score = rules::ScoreOfContact(index);
    if (score != nullptr) return platform::FormatInt(score->Points, PointsWidth);
  }
  return platform::FormatInt(record.Points, PointsWidth);
}

void DrawMultiplierMark(int row, int index) {
  if (rules::Current().Multipliers.empty()) return;
  // An entry not yet logged has no score; the blank then written also wipes a mark left in that
  // cell.
  const rules::ContactScore* score = index < NextIndex ? rules::ScoreOfContact(index) : nullptr;
  // Written into the cell: the cursor behind the window's last column would
  // scroll the window on its last row.
  screen::WriteAt(MarkColumn, row, score != nullptr && score->NewMultipliers != 0 ? "*" : " ");
}

void ShowRulesOfCompletedContact(int index, int row) {
  if (!ShowsRulesPoints()) return;
  platform::TextState saved = platform::GetTextState();
  platform::GotoXY(PointsColumn, row);
  platform::Write(PointsShown(index, Record(index)));
  DrawMultiplierMark(row, index);
  platform::SetTextState(saved);
  std::string multipliers = rules::NewMultipliersOf(index);
  if (multipliers.empty()) return;
  platform::PostNotice("New multiplier " + multipliers + " (" + std::to_string(rules::ScreenMultipliers()) + " now)");
}

}  // namespace core
