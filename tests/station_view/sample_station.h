#pragma once
// A small contest for the station view's tests: contacts from the own
// locator JO89XI in known squares, one duplicate, one without a locator,
// one marked invalid.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/band_table.h"
#include "logbook/qso_record.h"
#include "platform/format.h"
#include "station_view/station_figures.h"

namespace station_view::testing {

inline core::QsoRecord Contact(int number, std::string_view utc, std::string_view call, std::string_view loc,
                               std::string_view date = "221226") {
  core::QsoRecord record = core::BlankRecord(number);
  record.Date = date;
  record.Utc = utc;
  record.Call = call;
  record.Loc = loc;
  record.Rs = "59 ";
  record.Rr = "59 ";
  record.Nrr = "001";
  record.Mode = "SSB";
  return record;
}

inline std::shared_ptr<const BandLog> Log(std::vector<core::QsoRecord> records, std::vector<std::string> positions = {}) {
  auto log = std::make_shared<BandLog>();
  log->records = std::move(records);
  log->positions = std::move(positions);
  return log;
}

inline ContestInfo SampleContest() { return {"TEST", "SM5ABC", "JO89XI", "", 2}; }

// 144 MHz: four valid contacts in three squares, a duplicate, one without a
// locator, one invalid; 432 MHz: two contacts.
inline StationFigures SampleStation() {
  std::array<std::shared_ptr<const BandLog>, core::BandCount + 1> logs{};
  logs[2] = Log({Contact(1, "1200", "SM4XYZ", "JO79AA"), Contact(2, "1204", "OH1AB", "KP20LE"),
                 Contact(3, "1207", "SM4XYZ", "JO79AA"), Contact(4, "1215", "LA9ZZ", "JP50QQ"),
                 Contact(5, "1302", "SM7<A&B>", "JO65AB"), Contact(6, "1310", "DL1ABC", ""),
                 Contact(7, "1311", "OZ1XX", core::InvalidLocatorMark)});
  logs[3] = Log({Contact(1, "1230", "SM4XYZ", "JO79AA"), Contact(2, "1405", "ES2AB", "KO29HK")});
  return ComputeStationFigures(SampleContest(), logs);
}

}  // namespace station_view::testing
