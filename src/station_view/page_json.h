#pragma once
// The station's figures as the JSON the page reads (/data.json): the
// contest, every band's score and rates, the station's totals, the latest
// contacts. Every text from the log is a JSON string escaped for HTML too.
#include <cstdint>
#include <string>

#include "station_view/station_figures.h"

namespace station_view {

std::string PageJson(const StationFigures& station, uint64_t version);

// The hours the rate graphs span: from the station's first contact to its
// latest (the same hours for every band, so the graphs line up).
struct HourSpan {
  int64_t first = 0;
  int64_t last = 0;
};
HourSpan ContestHours(const StationFigures& station);

}  // namespace station_view
