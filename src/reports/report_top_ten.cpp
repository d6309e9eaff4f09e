#include "reports/report_top_ten.h"

#include <algorithm>
#include <string>
#include <vector>

#include "logbook/qso_record.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"
#include "screen/text_helpers.h"

namespace reports {
namespace {

constexpr int LongestListed = 5000, ShortestListed = 2;  // km
constexpr std::size_t ListLength = 10;
constexpr std::size_t CallColumn = 14;

bool Listable(const core::QsoRecord& record) {
  return record.Points >= ShortestListed && record.Points <= LongestListed &&
         record.Loc.View() != core::InvalidLocatorMark;
}

// How far the search is once it has looked at every distance above this
// one: " 0.0% REP" at 4999 km, "100.0% REP" at 1 km.
std::string SearchProgress(int distance) {
  return platform::FormatFixed((LongestListed + 1 - distance) * 100.0 / LongestListed, 4, 1) + "% REP";
}

// The figures of a search that looks at one distance after the other, from
// 5000 km down, and stops after the distance that fills the list (after
// 2 km when it never fills). The list itself comes from one stable sort; a
// figure is written only when its text changes.
void ShowSearchProgress(int lastDistance) {
  screen::MakeLogWindowCurrent();
  std::string shown;
  for (int distance = LongestListed - 1; distance >= lastDistance - 1; --distance) {
    std::string progress = SearchProgress(distance);
    if (progress == shown) continue;
    platform::GotoXY(8, screen::EntryRow);
    platform::Write(progress);
    shown = progress;
  }
}

// Padded to its columns like a line of the printed log.
std::string TopTenLine(int place, const core::QsoRecord& record) {
  using screen::Padded;
  return "    " + platform::FormatInt(place, 2) + " " + Padded(record.Utc, 4) + " " + Padded(record.Call, CallColumn) +
         " " + Padded(record.Rs, 3) + core::SerialSentText(record) + "  " + Padded(record.Rr, 3) + " " +
         Padded(core::ZeroFilledSerial(record.Nrr.View()), 4) + " " + Padded(record.Mode, 3) + " " +
         Padded(record.Loc, 6) + " " + platform::FormatInt(record.Points, 4) + " km";
}

}  // namespace

void AppendTopTen(PrintedText& text, std::span<const core::QsoRecord> records) {
  std::vector<const core::QsoRecord*> listed;
  for (const core::QsoRecord& record : records) {
    if (Listable(record)) listed.push_back(&record);
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const core::QsoRecord* a, const core::QsoRecord* b) { return a->Points > b->Points; });
  if (listed.size() > ListLength) listed.resize(ListLength);

  int lastDistance = listed.size() == ListLength ? static_cast<int>(listed.back()->Points) : ShortestListed;
  ShowSearchProgress(lastDistance);

  int place = 0;
  for (const core::QsoRecord* record : listed) text.Line(TopTenLine(++place, *record));
}

}  // namespace reports
