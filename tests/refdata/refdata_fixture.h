#pragma once
// A machine with an empty working directory and an empty log of contest
// TEST on 144 MHz, for the country table, the searches and the notebook.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/notices.h"
#include "refdata/call_loc_database.h"
#include "refdata/country_table.h"
#include "refdata/notebook.h"
#include "screen/main_layout.h"
#include "screen/window_stack.h"

namespace refdata::testing {

class RefdataTest : public ::testing::Test {
 protected:
  RefdataTest() {
    screen::InitWindowStack();
    core::ResetContestHeader();
    core::ContestName = "TEST";
    core::CurrentBand = 2;
    core::AllocateLog();
    ResetDatabase();
    ResetNotebook();
    ClearCountriesWorked();
    platform::ResetNotices();
    screen::MakeLogWindowCurrent();
  }
  ~RefdataTest() override {
    ResetDatabase();
    ResetNotebook();
    ReleaseCountryTable();
    platform::ResetNotices();
  }

  // Logged contacts 1..n of the band with these calls (and locators).
  static void LogCalls(std::initializer_list<std::string_view> calls) {
    int i = 0;
    for (std::string_view call : calls) {
      ++i;
      core::Record(i).Call = call;
      core::Record(i).Loc = "JO89XI";
    }
    core::NextIndex = static_cast<uint16_t>(i + 1);
    core::CurrentIndex = core::NextIndex;
  }

  harness::TestMachine machine;
};

}  // namespace refdata::testing
