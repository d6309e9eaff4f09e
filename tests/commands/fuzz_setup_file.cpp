// The setup file reader fed any bytes as DEFAULT.SET, the way start-up and
// Ctrl-L load it. Whatever the bytes, the file is either refused with one
// notice naming its line and nothing changes, or it is taken whole; then
// the settings it gave are saved byte for byte as they read, and that file
// loads back to the same settings. The database mode is never the file's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/setup_files.h"
#include "fuzz/working_directory.h"
#include "harness/must_write.h"
#include "keyer/keyer_state.h"
#include "logbook/contest_header.h"
#include "platform/notices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  using commands::DefaultSetupName;
  platform::ResetNotices();
  core::DatabaseMode = 2;
  const std::string before = commands::SetupFileText();

  directory.Write(DefaultSetupName, data, size);
  commands::LoadDefaultSetup();
  std::vector<std::string> notices = platform::TakeNotices();
  fuzzing::Require(notices.size() <= 1);
  fuzzing::Require(core::DatabaseMode == 2);
  if (!notices.empty()) {
    fuzzing::Require(notices[0].rfind("Not loaded - DEFAULT.SET: line ", 0) == 0);
    fuzzing::Require(commands::SetupFileText() == before);
    return 0;
  }

  const std::string loaded = commands::SetupFileText();
  double ratio = keyer::DotSpaceRatio.load();
  fuzzing::Require(ratio > 0 && ratio <= 10);
  fuzzing::Require(!keyer::SidetoneOn.load() || keyer::SidetoneHz.load() != 0);
  harness::MustWrite(commands::SaveDefaultSetup);
  fuzzing::Require(directory.Read(DefaultSetupName) == loaded);
  commands::LoadDefaultSetup();
  fuzzing::Require(!platform::HasNotices());
  fuzzing::Require(commands::SetupFileText() == loaded);
  return 0;
}
