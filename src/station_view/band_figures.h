#pragma once
// One band of the station's log with everything the page and the map show
// of it: the score as the report claims it (reports::ScoreBand, the one
// place the claim is counted), the worked squares, the ODX, the contacts of
// each position and the rates. Computed once per published log of the band;
// plain data, read by any thread once made.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logbook/qso_record.h"
#include "reports/band_score.h"

namespace station_view {

// The contacts of one band as the station logged them, in log order (for a
// station of several positions, the merged log of every position), and the
// position that logged each (empty for a position alone).
struct BandLog {
  std::vector<core::QsoRecord> records;
  std::vector<std::string> positions;
};

// Contacts and claimed points in time slots (minutes since 1970 / slot).
struct RateSeries {
  std::map<int64_t, int> contactsPer10;    // slot = minute / 10
  std::map<int64_t, int> contactsPerHour;  // slot = minute / 60
  std::map<int64_t, int64_t> pointsPerHour;
  RateSeries& operator+=(const RateSeries& other);
  std::optional<int64_t> LastMinute;       // of the latest contact counted
  std::optional<int64_t> FirstMinute;
};

struct BandFigures {
  int band = 0;
  std::shared_ptr<const BandLog> log;
  reports::BandScore score;
  std::map<std::string, int> squares;        // worked square -> valid contacts in it
  std::map<std::string, int> positionLines;  // position -> logged lines (a shared station)
  RateSeries rates;                          // every line but the invalid ones
};

// Scores the band from the own locator.
std::shared_ptr<const BandFigures> ComputeBandFigures(int band, std::shared_ptr<const BandLog> log,
                                                      std::string_view ownLocator);

// Contacts in the 10 and 60 minutes up to and including the minute given.
int ContactsInLast(const RateSeries& rates, int64_t minute, int minutes);

}  // namespace station_view
