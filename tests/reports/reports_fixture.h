#pragma once
// A machine with an empty working directory and contest TEST on 144 MHz:
// the station S57ABC, an empty log, no station description yet, the log
// window current with the entry line on its first row.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "logbook/qso_record.h"
#include "logbook/totals.h"
#include "platform/format.h"
#include "refdata/country_table.h"
#include "reports/station_description.h"
#include "screen/main_layout.h"
#include "screen/window_stack.h"

namespace reports::testing {

class ReportsTest : public ::testing::Test {
 protected:
  ReportsTest() {
    screen::InitWindowStack();
    core::ResetContestHeader();
    core::ContestName = "TEST";
    core::OwnCall = "S57ABC";
    core::OwnLocator = "JN76TO";
    core::Operators = "S57ABC";
    core::HomeAddress = "Trubarjeva 1, Ljubljana";
    core::PortableAddress = "Krvavec";
    core::Category = "SINGLE-OP";
    core::ContestTitle = "IARU 144 MHZ";
    core::CurrentBand = 2;
    core::AllocateLog();
    core::ClearTotals();
    core::ActiveTimeTicks = 0;
    screen::EntryRow = 1;
    ResetStationDescription();
    refdata::ClearCountriesWorked();
    screen::MakeLogWindowCurrent();
    platform::ClrScr();
  }
  ~ReportsTest() override { refdata::ReleaseCountryTable(); }

  // A contact as the entry line completes it on 7 October 2026 (Nr is set
  // when it is logged).
  static core::QsoRecord Contact(std::string_view call, std::string_view mode, std::string_view loc, int16_t points,
                                 std::string_view utc = "1402", std::string_view nrr = "012") {
    core::QsoRecord record = core::BlankRecord(1);
    record.Date = "071026";
    record.Utc = utc;
    record.Call = call;
    record.Rs = mode == "SSB" ? "59 " : "599";
    record.Rr = mode == "SSB" ? "57 " : "579";
    record.Nrr = nrr;
    record.Mode = mode;
    record.Loc = loc;
    record.Points = points;
    return record;
  }
  static core::QsoRecord Invalid(core::QsoRecord record) {
    record.Loc = core::InvalidLocatorMark;
    record.Points = 0;
    return record;
  }
  // Logs the contacts behind the ones there with their numbers, totals
  // rebuilt, the entry line on the new blank record.
  static void Log(const std::vector<core::QsoRecord>& contacts) {
    for (core::QsoRecord contact : contacts) {
      contact.Nr = platform::FormatInt(core::NextIndex, 4);
      core::Record(core::NextIndex) = contact;
      ++core::NextIndex;
    }
    core::RecomputeTotals();
    core::CurrentIndex = core::NextIndex;
  }
  // count CW contacts DL1ABC, DL2ABC, ... in JO62QM, contact i with 100 + i points.
  static void LogMany(int count) {
    std::vector<core::QsoRecord> contacts;
    for (int i = 1; i <= count; ++i) {
      contacts.push_back(Contact("DL" + std::to_string(i) + "ABC", "CW ", "JO62QM", static_cast<int16_t>(100 + i)));
    }
    Log(contacts);
  }

  // The file's lines without their CR LF; a test fails when a line lacks it.
  std::vector<std::string> FileLines(std::string_view name) const {
    std::string bytes = machine.ReadFile(name);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find("\r\n", start);
      if (end == std::string::npos) {
        ADD_FAILURE() << name << ": a last line without CR LF";
        lines.push_back(bytes.substr(start));
        break;
      }
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  // The text of the entry line (row screen::EntryRow of the log window) from column 8.
  static std::string EntryLineFrom8(int count) {
    return harness::ScreenBytes(screen::LogWindowLeft + 7, screen::LogWindowTop + screen::EntryRow - 1, count);
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  harness::TestMachine machine;
};

}  // namespace reports::testing
