// The parameter file reader fed any bytes as TEST.PAR: it either stops with
// a run-time error or reads values that write back into a file which reads
// to the same values and writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/working_directory.h"
#include "harness/must_write.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/bios.h"
#include "platform/halt.h"
#include "platform/notices.h"

namespace {

struct Values {
  std::string ownCall, ownLocator, operators, home, portable, category, title;
  uint16_t keyerPort;
  int32_t ticks;
  uint8_t mode, band;
  bool operator==(const Values&) const = default;
};

Values Current() {
  using namespace core;
  return {OwnCall.Str(), OwnLocator.Str(), Operators.Str(), HomeAddress.Str(), PortableAddress.Str(),
          Category.Str(), ContestTitle.Str(), KeyerPort, ActiveTimeTicks.load(), DatabaseMode, CurrentBand};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  static bool portsInstalled = [] {
    const bool com[4] = {true, false, false, false};
    const bool lpt[3] = {true, false, false};
    platform::SetInstalledPorts(com, lpt);
    return true;
  }();
  (void)portsInstalled;

  using namespace core;
  directory.Write("TEST.PAR", data, size);
  ResetContestHeader();
  ContestName = "TEST";
  CurrentBand = 2;
  try {
    ReadContestHeader();
  } catch (const platform::ProgramHalt& halt) {
    fuzzing::Require(halt.exitCode == platform::InvalidNumericFormat);
    platform::ResetNotices();
    return 0;
  }
  fuzzing::Require(CurrentBand >= 1 && CurrentBand <= 8);
  Values read = Current();
  harness::MustWrite(WriteContestHeader);
  std::string written = directory.Read("TEST.PAR");
  ReadContestHeader();
  fuzzing::Require(Current() == read);
  harness::MustWrite(WriteContestHeader);
  fuzzing::Require(directory.Read("TEST.PAR") == written);
  platform::ResetNotices();
  return 0;
}
