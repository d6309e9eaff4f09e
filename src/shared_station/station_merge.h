#pragma once
// The log of the whole station on one band: every position's contacts
// together, in the order of their time stamps, each once. A contact of a
// call that another position worked earlier on the band is a duplicate for
// the station and scores 0 (a position's own duplicates it scored itself).
// Every position that holds the same contacts gets the same list, whichever
// position it is and in whatever order the contacts arrived.
#include <cstdint>
#include <string>
#include <vector>

#include "logbook/qso_record.h"

namespace shared_station {

struct StationContact {
  std::string position;
  int number = 0;
  core::QsoRecord record{};
};

// Sorts by time stamp (date and UTC; a malformed stamp after every good
// one), then position name, then contact number; scores the station's
// duplicates 0.
std::vector<StationContact> MergeStationBand(std::vector<StationContact> contacts);

// The sum of the points of a merged band.
int32_t BandPoints(const std::vector<StationContact>& merged);

// The time stamp as YYYYMMDDHHMM (a two-digit year above 90 is 19YY), or
// "~" when the date is not six digits or the time not four.
std::string StampKey(const core::QsoRecord& record);

}  // namespace shared_station
