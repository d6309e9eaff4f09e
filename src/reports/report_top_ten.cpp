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

struct Listed {
  const core::QsoRecord* record;
  int64_t points;  // the km by the rules
};

bool Listable(const core::QsoRecord& record, int64_t points) {
  return points >= ShortestListed && points <= LongestListed && record.Loc.View() != core::InvalidLocatorMark;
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
void ShowSearchProgress(int64_t lastDistance) {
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
std::string TopTenLine(int place, const core::QsoRecord& record, int64_t points) {
  using screen::Padded;
  return "    " + platform::FormatInt(place, 2) + " " + Padded(record.Utc, 4) + " " + Padded(record.Call, CallColumn) +
         " " + Padded(record.Rs, 3) + core::SerialSentText(record) + "  " + Padded(record.Rr, 3) + " " +
         Padded(core::ZeroFilledSerial(record.Nrr.View()), 4) + " " + Padded(record.Mode, 3) + " " +
         Padded(record.Loc, 6) + " " + platform::FormatInt(points, 4) + " km";
}

}  // namespace

void AppendTopTen(PrintedText& text, std::span<const core::QsoRecord> records, const BandScore& score) {
  std::vector<Listed> listed;
  for (std::size_t i = 0; i < records.size(); ++i) {
    int64_t points = score.Contacts[i].Km;
    if (Listable(records[i], points)) listed.push_back({&records[i], points});
  }
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.points > b.points; });
  if (listed.size() > ListLength) listed.resize(ListLength);

  int64_t lastDistance = listed.size() == ListLength ? listed.back().points : ShortestListed;
  ShowSearchProgress(lastDistance);

  int place = 0;
  for (const Listed& entry : listed) text.Line(TopTenLine(++place, *entry.record, entry.points));
}

}  // namespace reports
