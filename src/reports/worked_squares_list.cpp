// LOC: the band's worked squares in the information area, sorted, then
// their number. Changes nothing but the screen.
#include "reports/worked_squares_list.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "logbook/totals.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"

namespace reports {
namespace {

constexpr uint8_t Blue = 1, White = 15;
constexpr int AreaLeft = 1, AreaTop = 19, AreaRight = 60, AreaBottom = 25;
// The list waits for a key before writing the squares at table positions
// 58, 116, 174 ..., wherever they fall in the sorted order.
constexpr int PauseEvery = 58;

// 1000 c1 + 100 c2 + 10 c3 + c4: the letters outweigh the digits, but the
// second letter only by a tenth of the first, so JR10 (82738) sorts after
// KA10 (82038).
int32_t SortKey(std::string_view square) {
  int32_t key = 0;
  constexpr int32_t weights[4] = {1000, 100, 10, 1};
  for (std::size_t i = 0; i < 4 && i < square.size(); ++i) key += weights[i] * static_cast<unsigned char>(square[i]);
  return key;
}

// A key is read whole: an extended one is its 0 and its scan code.
void WaitForAnyKey() {
  if (platform::ReadKey() == 0) platform::ReadKey();
}

}  // namespace

void ShowWorkedSquares(const core::Totals& totals) {
  platform::Window(AreaLeft, AreaTop, AreaRight, AreaBottom);
  platform::TextBackground(Blue);
  platform::ClrScr();
  platform::TextColor(White);

  // Table positions in ascending key order, equal keys in table order.
  // Table positions count from 1, as the pauses do.
  int count = static_cast<int>(totals.WorkedSquares.size());
  auto square = [&totals](int position) { return totals.WorkedSquares[static_cast<std::size_t>(position - 1)].Square; };
  std::vector<int> order;
  for (int i = 1; i <= count; ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&square](int a, int b) { return SortKey(square(a)) < SortKey(square(b)); });

  for (int position : order) {
    if (position % PauseEvery == 0) {
      platform::Write(" >>>");
      WaitForAnyKey();
      platform::ClrScr();
    }
    platform::Write(square(position).Str() + "  ");
  }
  platform::Write("<" + std::to_string(totals.SquaresWorked) + ">");

  screen::MakeLogWindowCurrent();  // green again, white text
}

void ShowWorkedSquares() { ShowWorkedSquares(core::CurrentBandTotals); }

}  // namespace reports
