// CLOCK.DAT fed any bytes at start-up. Whatever the bytes, the clock is
// either corrected by what the first line says (at most a hundred years)
// or left on the system's UTC with a notice; the program's date is still a
// date; and a correction in force is kept in a file that gives it back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "contest/clock_correction.h"
#include "fuzz/working_directory.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/notices.h"

namespace {

constexpr int64_t NsPerMs = 1'000'000;
constexpr int64_t HundredYearsMs = int64_t{100} * 366 * 86'400 * 1000;

std::string FirstLine(const uint8_t* data, size_t size) {
  platform::TextReader reader =
      platform::TextReader::FromBytes(std::string(reinterpret_cast<const char*>(data), size), "CLOCK.DAT");
  std::string line;
  reader.ReadLine(line);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  using contest::ClockCorrectionFile;
  platform::ResetNotices();
  constexpr int64_t Before = 7 * NsPerMs;
  platform::SetClockOffsetNanoseconds(Before);

  directory.Write(ClockCorrectionFile, data, size);
  contest::LoadClockCorrection();
  int64_t offset = platform::ClockOffsetNanoseconds();
  std::optional<int64_t> correction = contest::ClockCorrectionOf(FirstLine(data, size));
  if (correction) {
    fuzzing::Require(offset == *correction);
    fuzzing::Require(offset % NsPerMs == 0 && offset / NsPerMs <= HundredYearsMs && offset / NsPerMs >= -HundredYearsMs);
    fuzzing::Require(platform::HasNotices() == (offset != 0));
  } else {
    fuzzing::Require(offset == Before);
    fuzzing::Require(platform::HasNotices());
  }
  platform::DateTime now = platform::ProgramDateTime();
  fuzzing::Require(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31 && now.hour >= 0 &&
                   now.hour < 24 && now.minute >= 0 && now.minute < 60 && now.second >= 0 && now.second < 60);

  platform::ResetNotices();
  contest::SaveClockCorrection();
  fuzzing::Require(!platform::HasNotices());
  platform::SetClockOffsetNanoseconds(0);
  contest::LoadClockCorrection();
  fuzzing::Require(platform::ClockOffsetNanoseconds() == offset);
  return 0;
}
