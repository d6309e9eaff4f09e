#include "contest/clock_correction.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/halt.h"
#include "platform/notices.h"
#include "screen/failure_notice.h"

namespace contest {
namespace {

constexpr int64_t NsPerMillisecond = 1'000'000;
// A hundred years either way: anything more is no clock correction.
constexpr int64_t LargestMilliseconds = int64_t{100} * 366 * 86'400 * 1000;

// "+12.500 s", "-0.250 s"
std::string SecondsText(int64_t milliseconds) {
  int64_t size = milliseconds < 0 ? -milliseconds : milliseconds;
  std::string fraction = std::to_string(1000 + size % 1000).substr(1);
  return (milliseconds < 0 ? "-" : "+") + std::to_string(size / 1000) + "." + fraction + " s";
}

int64_t RoundedMilliseconds(int64_t nanoseconds) {
  int64_t half = nanoseconds < 0 ? -NsPerMillisecond / 2 : NsPerMillisecond / 2;
  return (nanoseconds + half) / NsPerMillisecond;
}

}  // namespace

std::optional<int64_t> ClockCorrectionOf(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  if (line.size() > 1 && line[0] == '+' && line[1] >= '0' && line[1] <= '9') line.remove_prefix(1);
  int64_t milliseconds = 0;
  auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), milliseconds);
  if (line.empty() || error != std::errc() || end != line.data() + line.size()) return std::nullopt;
  if (milliseconds > LargestMilliseconds || milliseconds < -LargestMilliseconds) return std::nullopt;
  return milliseconds * NsPerMillisecond;
}

void LoadClockCorrection() {
  if (!platform::FileExists(ClockCorrectionFile)) return;
  std::string line;
  std::optional<platform::FileFailure> failure = platform::TryFileOperation([&](platform::FileWrites&) {
    platform::TextReader reader = platform::TextReader::Open(ClockCorrectionFile);
    reader.ReadLine(line);
  });
  if (failure) {
    platform::PostNotice("Clock correction not read - " + failure->Text());
    return;
  }
  std::optional<int64_t> correction = ClockCorrectionOf(line);
  if (!correction) {
    platform::PostNotice(std::string(ClockCorrectionFile) + " holds no clock correction: the system's UTC is used");
    return;
  }
  platform::SetClockOffsetNanoseconds(*correction);
  if (*correction != 0) {
    platform::PostNotice("UTC corrected by " + SecondsText(*correction / NsPerMillisecond) + ", as set before (" +
                         std::string(ClockCorrectionFile) + ")");
  }
}

void SaveClockCorrection() {
  int64_t milliseconds = RoundedMilliseconds(platform::ClockOffsetNanoseconds());
  screen::RunFileJob("Clock correction not kept", [&](platform::FileWrites& writes) {
    if (milliseconds == 0) {
      writes.Erase(ClockCorrectionFile);
      return;
    }
    platform::ReplacementFile file = writes.Replace(ClockCorrectionFile);
    file.WriteLine((milliseconds > 0 ? "+" : "") + std::to_string(milliseconds));
    file.Commit();
  });
}

}  // namespace contest
