// The log details reader fed any bytes as TEST.LGD: it never stops the
// program, takes only values that fit their fields, and what it read
// writes back into a file that reads to the same values and writes back to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/working_directory.h"
#include "harness/must_write.h"
#include "logbook/contest_header.h"
#include "platform/halt.h"
#include "reports/log_details.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  core::ContestName = "TEST";
  directory.Write("TEST.LGD", data, size);
  try {
    reports::LogDetails read = reports::ReadLogDetails();
    fuzzing::Require(read.ContestId.empty() || reports::IsContestId(read.ContestId));
    std::string text = reports::LogDetailsText(read);
    for (unsigned char c : text) fuzzing::Require(c >= 32 ? c != 127 : c == '\r' || c == '\n');
    harness::MustWrite([&](platform::FileWrites& writes) { reports::WriteLogDetails(writes, read); });
    std::string written = directory.Read("TEST.LGD");
    fuzzing::Require(written == text);
    reports::LogDetails again = reports::ReadLogDetails();
    fuzzing::Require(reports::LogDetailsText(again) == written);
  } catch (const platform::ProgramHalt&) {
    fuzzing::Require(false);  // no content of the file may stop the program
  }
  return 0;
}
