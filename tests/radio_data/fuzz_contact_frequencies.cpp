// NAME.FRQ fed any bytes: every frequency read is on its band, and a line
// appended afterwards is read back, whatever the file ended with.
#include <cstddef>
#include <cstdint>

#include "fuzz/working_directory.h"
#include "logbook/contest_header.h"
#include "platform/halt.h"
#include "radio_data/band_plan.h"
#include "radio_data/contact_frequencies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  core::ContestName = "TEST";
  directory.Write("TEST.FRQ", data, size);
  try {
    radio::ContactFrequencies frequencies = radio::ContactFrequencies::Read();
    for (int band = 1; band <= 8; ++band) {
      int64_t last = frequencies.LastOnBand(band);
      fuzzing::Require(last == 0 || radio::OnBand(band, last));
    }
    std::string reason;
    fuzzing::Require(radio::AppendContactFrequency(3, 17, 432'123'000, reason));
    radio::ContactFrequencies after = radio::ContactFrequencies::Read();
    fuzzing::Require(after.Of(3, 17) == 432'123'000);
    fuzzing::Require(after.LastOnBand(3) == 432'123'000);
  } catch (const platform::ProgramHalt&) {
    fuzzing::Require(false);  // reading and appending never end the program
  }
  return 0;
}
