#pragma once
// A machine with an empty working directory and the logging core's data at
// its start-up values: contest TEST, band 144 MHz, an empty log.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "harness/test_machine.h"
#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "logbook/qso_record.h"
#include "logbook/totals.h"

namespace core::testing {

class LogbookTest : public ::testing::Test {
 protected:
  LogbookTest() {
    ResetContestHeader();
    ContestName = "TEST";
    CurrentBand = 2;
    OperatingMode = 1;
    AllocateLog();
    ClearTotals();
    locator::OwnLongitude = 0;
    locator::OwnLatitude = 0;
  }

  harness::TestMachine machine;
};

// The bytes of a record as they lie in the file.
inline std::string Bytes(const QsoRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A logged contact as the entry line completes it.
inline QsoRecord Contact(int index, std::string_view call, std::string_view mode, std::string_view loc,
                         int16_t points) {
  QsoRecord record = BlankRecord(index);
  record.Date = "221226";
  record.Utc = "1200";
  record.Call = call;
  record.Rs = mode == "SSB" ? "59 " : "599";
  record.Rr = mode == "SSB" ? "57 " : "579";
  record.Nrr = "001";
  record.Mode = mode;
  record.Loc = loc;
  record.Points = points;
  return record;
}

// Puts the contacts into the log as the entry line does (record, then NextIndex).
inline void LogContacts(std::initializer_list<QsoRecord> contacts) {
  for (const QsoRecord& contact : contacts) {
    Record(NextIndex) = contact;
    ++NextIndex;
  }
  CurrentIndex = NextIndex;
}

}  // namespace core::testing
