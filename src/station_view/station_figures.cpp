/*
 * Builds the station's figures from those of its bands. Each log is turned into band figures,
 * which are then combined into totals, the best DX and the latest contacts; a caller holding band
 * figures can start at the combining. Arrays are indexed by band number, so slot 0 stays unused.
 */
#include "station_view/station_figures.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "station_view/contest_time.h"

namespace station_view {

StationFigures CombineFigures(ContestInfo contest,
                              const std::array<std::shared_ptr<const BandFigures>, core::BandCount + 1>& bands) {
  StationFigures station;
  station.contest = std::move(contest);
  station.bands = bands;
  StationTotals& totals = station.totals;
  int odxPoints = 0;
  std::vector<RecentContact> recent;
  for (int band = 1; band <= core::BandCount; ++band) {
    // Dereferenced unchecked: slots 1 to BandCount must be filled, even for bands without
    // contacts.
    const BandFigures& figures = *bands[static_cast<std::size_t>(band)];
    totals.counts += figures.score.Counts;
    totals.claim += figures.score.ClaimedPoints;
    totals.squares += figures.score.Squares;
    totals.rates += figures.rates;
    if (figures.score.BestDx) {
      int points = figures.score.Contacts[*figures.score.BestDx].Points;
      // Strictly greater: on equal points the lower band keeps the ODX, and 0 points leave odxBand
      // at 0.
      if (points > odxPoints) {
        odxPoints = points;
        totals.odxBand = band;
        totals.odxIndex = *figures.score.BestDx;
      }
    }
    // The latest of each band are enough to find the latest of all.
    const std::vector<core::QsoRecord>& records = figures.log->records;
    // The size test keeps the unsigned subtraction from wrapping: 30 records start at 18, 5 at 0.
    std::size_t from = records.size() > RecentContactsShown ? records.size() - RecentContactsShown : 0;
    for (std::size_t i = from; i < records.size(); ++i) {
      recent.push_back({band, i, ContactMinute(records[i]).value_or(0)});
    }
  }
  // Latest first; within one minute the higher band leads, then the higher index.
  std::stable_sort(recent.begin(), recent.end(), [](const RecentContact& a, const RecentContact& b) {
    return std::tie(a.minute, a.band, a.index) > std::tie(b.minute, b.band, b.index);
  });
  if (recent.size() > RecentContactsShown) recent.resize(RecentContactsShown);
  station.recent = std::move(recent);
  return station;
}

StationFigures ComputeStationFigures(ContestInfo contest,
                                     const std::array<std::shared_ptr<const BandLog>, core::BandCount + 1>& logs) {
  std::array<std::shared_ptr<const BandFigures>, core::BandCount + 1> bands{};
  for (int band = 1; band <= core::BandCount; ++band) {
    std::shared_ptr<const BandLog> log = logs[static_cast<std::size_t>(band)];
    if (!log) log = std::make_shared<const BandLog>();
    bands[static_cast<std::size_t>(band)] = ComputeBandFigures(band, std::move(log), contest.locator);
  }
  // Moved only now, because the loop still reads contest.locator.
  return CombineFigures(std::move(contest), bands);
}

std::optional<int> BandOfLabel(std::string_view label) {
  for (int band = 1; band <= core::BandCount; ++band) {
    // The whole label must match: "14" does not find "144".
    if (core::BandTable[band].Label == label) return band;
  }
  return std::nullopt;
}

}  // namespace station_view
