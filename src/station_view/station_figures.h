#pragma once
// The whole station as the page shows it: the contest, each band's figures
// and the station's totals, the latest contacts of all bands.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logbook/band_table.h"
#include "station_view/band_figures.h"

namespace station_view {

struct ContestInfo {
  std::string contest;   // the contest's name (its file stem)
  std::string call;
  std::string locator;
  std::string position;  // this position's name in a shared station; empty alone
  int currentBand = 2;   // the band the operator logs on
};

// A contact among the latest of the station.
struct RecentContact {
  int band = 0;
  std::size_t index = 0;  // into the band's log
  int64_t minute = 0;
};

struct StationTotals {
  reports::BandCounts counts;
  int64_t claim = 0;
  int squares = 0;       // summed over the bands: each band counts its own
  int odxBand = 0;       // 0: no ODX yet
  std::size_t odxIndex = 0;
  RateSeries rates;
};

struct StationFigures {
  ContestInfo contest;
  std::array<std::shared_ptr<const BandFigures>, core::BandCount + 1> bands{};  // 1..8, never null
  StationTotals totals;
  std::vector<RecentContact> recent;  // the latest first
};

inline constexpr std::size_t RecentContactsShown = 12;

// The figures of every band together.
StationFigures CombineFigures(ContestInfo contest,
                              const std::array<std::shared_ptr<const BandFigures>, core::BandCount + 1>& bands);

// Every band computed afresh from the logs (1..8; an empty log for a band
// without contacts). For the MAP command, which writes the files once.
StationFigures ComputeStationFigures(ContestInfo contest,
                                     const std::array<std::shared_ptr<const BandLog>, core::BandCount + 1>& logs);

// The band of a label ("144", "1G2"), or nothing.
std::optional<int> BandOfLabel(std::string_view label);

}  // namespace station_view
