#pragma once
// What the station tells this position, turned into notices on the bottom
// row and news for the entry line to show at its next key read.
#include <string>
#include <vector>

#include "refdata/call_loc_database.h"
#include "shared_station/station.h"

namespace core {

// What arrived and waits for the entry line (RefreshStationDisplay).
struct StationNews {
  bool titleStale = false;    // the title box shows an old score or state
  bool skedsPending = false;  // skeds arrived for the notebook
  std::vector<refdata::CallLocEntry> entries;  // database entries to merge
};
StationNews& WaitingStationNews();

// The station's listener of this position.
shared_station::StationListener& StationNotices();

// The band as the operator names it: 144, 1296, 10G.
std::string BandText(int band);

}  // namespace core
