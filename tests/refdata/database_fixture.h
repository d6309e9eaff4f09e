#pragma once
// A machine with an empty working directory, an empty log of contest TEST
// on 144 MHz, database mode AU and the database released, as at start-up.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "refdata/call_loc_database.h"
#include "screen/main_layout.h"
#include "screen/window_stack.h"

namespace refdata::testing {

class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest() {
    screen::InitWindowStack();
    core::ResetContestHeader();
    core::ContestName = "TEST";
    core::CurrentBand = 2;
    core::AllocateLog();
    core::DatabaseMode = core::DatabaseAu;
    ResetDatabase();
    screen::MakeLogWindowCurrent();
  }
  ~DatabaseTest() override { ResetDatabase(); }

  void LoadFile(std::string_view bytes) {
    machine.WriteFile("CALL_LOC.DAT", bytes);
    LoadDatabase();
  }
  std::string File() const { return machine.ReadFile("CALL_LOC.DAT"); }

  harness::TestMachine machine;
};

// Entries 1..DbCount as texts.
inline std::vector<std::string> Entries() {
  std::vector<std::string> entries;
  for (int i = 1; i <= DbCount; ++i) entries.push_back(CallLocDatabase[static_cast<std::size_t>(i)].Str());
  return entries;
}

// An entry as the file and memory hold it.
inline std::string Entry(std::string_view call, std::string_view loc, int bands) {
  return PadCall(call) + std::string(loc) + static_cast<char>(bands);
}

}  // namespace refdata::testing
