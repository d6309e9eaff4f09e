// The parameter file NAME.PAR: eleven text lines ended by CR LF, numbers in
// plain decimal.
//
//   1 OwnCall          5 PortableAddress   9 DatabaseMode (AU, ON, OFF)
//   2 OwnLocator       6 Category         10 CurrentBand (1..8)
//   3 Operators        7 KeyerPort        11 ContestTitle
//   4 HomeAddress      8 ActiveTimeTicks
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "platform/bios.h"
#include "platform/dos_files.h"
#include "platform/format.h"
#include "platform/halt.h"
#include "platform/interrupts.h"
#include "platform/notices.h"

namespace core {
namespace {

constexpr int HeaderLines = 11;
constexpr std::string_view DatabaseModeText[4] = {"", "AU", "ON", "OFF"};

// Line n (from 1) of the file; a file cut short reads as empty lines.
using HeaderText = std::array<std::string, HeaderLines + 1>;

HeaderText ReadLines(const std::string& name) {
  HeaderText lines;
  auto reader = platform::TextReader::Open(name);
  for (int n = 1; n <= HeaderLines && reader.ReadLine(lines[n]); ++n) {
  }
  return lines;
}

// A number line, within [low, high]; anything else ends the program with
// the run-time error of a number that cannot be read, naming file and line.
int64_t NumberLine(const HeaderText& lines, int n, int64_t low, int64_t high, const std::string& name) {
  std::optional<int64_t> value = platform::ParseInteger(lines[n]);
  if (!value || *value < low || *value > high) {
    platform::RunError(platform::InvalidNumericFormat, name, "line " + std::to_string(n) + ": not a number");
  }
  return *value;
}

// The keying register is kept only when it belongs to a port that is there.
uint16_t PresentKeyerPort(int64_t wanted) {
  for (int i = 0; i < 4; ++i) {
    uint16_t base = platform::BiosDataWord(static_cast<uint16_t>(platform::BdaComBase + 2 * i));
    if (base != 0 && wanted == base + 4) return static_cast<uint16_t>(wanted);
  }
  for (int i = 0; i < 3; ++i) {
    uint16_t base = platform::BiosDataWord(static_cast<uint16_t>(platform::BdaLptBase + 2 * i));
    if (base != 0 && wanted == base + 2) return static_cast<uint16_t>(wanted);
  }
  // Otherwise the first parallel port's control register; with none there,
  // a register that keys nothing.
  for (int i = 0; i < 3; ++i) {
    uint16_t base = platform::BiosDataWord(static_cast<uint16_t>(platform::BdaLptBase + 2 * i));
    if (base != 0) return static_cast<uint16_t>(base + 2);
  }
  return 2;
}

void ConvertOwnLocator() {
  if (locator::LocatorIsWellFormed(OwnLocator)) {
    locator::LocatorToPosition(OwnLocator, locator::OwnLongitude, locator::OwnLatitude);
  } else {
    platform::PostNotice("Own locator \"" + OwnLocator.Str() + "\" is not valid: no distances");
  }
}

}  // namespace

int32_t ActiveTime() {
  platform::InterruptGuard masked;
  return ActiveTimeTicks.load();
}

void SetActiveTime(int32_t ticks) {
  platform::InterruptGuard masked;
  ActiveTimeTicks = ticks;
}

void ReadContestHeader() {
  std::string name = HeaderFileName();
  HeaderText lines = ReadLines(name);

  // Every number is read before anything changes, so a file that cannot be
  // read leaves the contest as it was.
  int64_t port = NumberLine(lines, 7, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), name);
  auto ticks = static_cast<int32_t>(NumberLine(lines, 8, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max(), name));
  int64_t band = NumberLine(lines, 10, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), name);

  OwnCall = lines[1];
  OwnLocator = lines[2];
  Operators = lines[3];
  HomeAddress = lines[4];
  PortableAddress = lines[5];
  Category = lines[6];
  SetActiveTime(ticks);
  std::string_view mode = std::string_view(lines[9]).substr(0, 6);
  for (uint8_t m = DatabaseAu; m <= DatabaseOff; ++m) {
    if (mode == DatabaseModeText[m]) DatabaseMode = m;
  }
  CurrentBand = static_cast<uint8_t>(band >= 1 && band <= BandCount ? band : 2);
  ContestTitle = lines[11];
  KeyerPort = PresentKeyerPort(port);
  ConvertOwnLocator();
}

void WriteContestHeader(platform::FileWrites& writes) {
  auto file = writes.Replace(HeaderFileName());
  file.WriteLine(OwnCall);
  file.WriteLine(OwnLocator);
  file.WriteLine(Operators);
  file.WriteLine(HomeAddress);
  file.WriteLine(PortableAddress);
  file.WriteLine(Category);
  file.WriteLine(std::to_string(KeyerPort));
  file.WriteLine(std::to_string(ActiveTime()));
  file.WriteLine(DatabaseMode >= DatabaseAu && DatabaseMode <= DatabaseOff ? DatabaseModeText[DatabaseMode] : "AU");
  file.WriteLine(std::to_string(CurrentBand));
  file.WriteLine(ContestTitle);
  file.Commit();
}

void ResetContestHeader() {
  ContestName = "";
  OwnCall = "";
  OwnLocator = "";
  Operators = "";
  HomeAddress = "";
  PortableAddress = "";
  Category = "";
  KeyerPort = 748;
  SetActiveTime(0);
  DatabaseMode = DatabaseAu;
  ContestTitle = "";
  NewContest = false;
}

}  // namespace core
