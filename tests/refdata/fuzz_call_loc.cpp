// The CALL_LOC.DAT reader fed any bytes: it loads what fits, a lookup and an
// update run over whatever was read, and what it saves reads back and saves
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/working_directory.h"
#include "harness/must_write.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/halt.h"
#include "refdata/call_loc_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  static bool logAllocated = [] {
    core::AllocateLog();
    return true;
  }();
  (void)logAllocated;

  using namespace refdata;
  directory.Write("CALL_LOC.DAT", data, size);
  ResetDatabase();
  core::DatabaseMode = core::DatabaseAu;
  core::CurrentBand = 2;
  core::NextIndex = core::CurrentIndex = 1;
  try {
    LoadDatabase();
    fuzzing::Require(DbLoaded && DbCount <= DbCapacity);
    if (DbCount > 0) {
      core::QsoRecord& contact = core::Record(1);
      contact = core::BlankRecord(1);
      std::string call(EntryCall(CallLocDatabase[1]));
      contact.Call = call;
      LookupCall(call, false);
      // An entry holds its own padded call only when it has all eight characters.
      fuzzing::Require(DbMatches.Count <= DbMatchesCapacity && (call.size() < 8 || DbMatches.Count >= 1));
      contact.Loc = "JO89XI";
      UpdateDatabase(contact);
    }
    harness::MustWrite(SaveDatabase);
    std::string saved = directory.Read("CALL_LOC.DAT");
    LoadDatabase();
    harness::MustWrite(SaveDatabase);
    fuzzing::Require(directory.Read("CALL_LOC.DAT") == saved);
  } catch (const platform::ProgramHalt&) {
    // A run-time error is a valid end for a file that cannot be used.
  }
  return 0;
}
