/*
 * Builds a small fixed snapshot whose version the caller picks, so a test can publish a newer one
 * with the same contacts.
 */
#pragma once
// A published snapshot for the server's tests: a few contacts on 144 MHz.
#include <memory>
#include <vector>

#include "web/station_snapshot.h"

namespace web::testing {

inline core::QsoRecord SampleContact(int number, std::string_view utc, std::string_view call, std::string_view loc) {
  core::QsoRecord record = core::BlankRecord(number);
  record.Date = "221226";
  record.Utc = utc;
  record.Call = call;
  record.Loc = loc;
  record.Nrr = "001";
  record.Mode = "SSB";
  return record;
}

inline std::shared_ptr<const StationSnapshot> SampleSnapshot(uint64_t version = 7) {
  auto snapshot = std::make_shared<StationSnapshot>();
  snapshot->version = version;
  snapshot->contest = {"TEST", "SM5ABC", "JO89XI", "", 2};
  // Every band gets an empty list first, so no own pointer is null; index 2, the 144 band, is then
  // replaced. Its second call holds markup to exercise escaping.
  for (auto& band : snapshot->bands) band.own = std::make_shared<const std::vector<core::QsoRecord>>();
  snapshot->bands[2].own = std::make_shared<const std::vector<core::QsoRecord>>(std::vector<core::QsoRecord>{
      SampleContact(1, "1200", "OH1AB", "KP20LE"), SampleContact(2, "1201", "<b>X</b>", "JO65AB")});
  return snapshot;
}

}  // namespace web::testing
