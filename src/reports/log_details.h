#pragma once
// NAME.LGD: what the logs for the contest manager say beyond the contacts
// and the parameter file, kept so that it survives a restart:
//   - the contest identifier that CABRILLO asks for (also ADIF's
//     CONTEST_ID), when the operator picked another than the rules' own;
//   - the name of the rules file the contest scores by (rules_file.h),
//     when one was chosen;
//   - for each band, the title and the station description that PRINTLOG
//     was last given on that band, for that band's EDI file.
//
// A text file of CR LF lines, written whole through a temporary file:
//
//   CONTEST-ID=IARU-R1-VHF
//   RULES=ARRL_JUN
//   [144]
//   TITLE=IARU R1 VHF CONTEST
//   TX=IC-9700
//   POWER=100
//   RX=IC-9700
//   ANTENNA=2x 11 el. Yagi
//   ASL=350
//   [432]
//   ...
//
// Reading is tolerant: a missing file holds nothing; lines that are not
// one of these are passed over; a section of no band of the band table
// holds nothing; values are cut to the widths PRINTLOG asks for and lose
// control bytes; an identifier that is not one token, or a rules name that
// is none, is not taken. A reader of the file before RULES existed passes
// that line over.
#include <array>
#include <string>
#include <string_view>

#include "logbook/band_table.h"
#include "platform/file_writes.h"
#include "platform/short_string.h"

namespace reports {

// What PRINTLOG asked on one band.
struct BandStation {
  bool Described = false;  // PRINTLOG has run on the band
  platform::ShortString<35> Title;
  platform::ShortString<35> Tx;
  platform::ShortString<4> Power;  // watts, as typed
  platform::ShortString<35> Rx;
  platform::ShortString<35> Antenna;
  platform::ShortString<4> Asl;  // metres above sea level, as typed
};

struct LogDetails {
  std::string ContestId;                                 // empty until one is picked
  std::string Rules;                                     // empty until rules are chosen
  std::array<BandStation, core::BandCount + 1> Bands{};  // 1..8
};

// A contest identifier as the logs carry it: 1 to 25 characters of A-Z,
// 0-9 and - / _ . (ARRL-VHF-JUN, IARU-R1-VHF).
inline constexpr std::size_t ContestIdWidth = 25;
bool IsContestId(std::string_view text);

// The contest identifier the logs carry: the one picked, else the one of
// the contest's rules (empty when they name none).
std::string ContestIdOf(const LogDetails& details);
// Keeps the identifier just picked: none when it is the rules' own, so
// that it follows the rules chosen later. True when the details changed.
[[nodiscard]] bool KeepPickedContestId(LogDetails& details, std::string_view picked);

std::string LogDetailsFileName();  // ContestName + ".LGD"
LogDetails ReadLogDetails();
void WriteLogDetails(platform::FileWrites& writes, const LogDetails& details);
// The file's text as WriteLogDetails writes it.
std::string LogDetailsText(const LogDetails& details);

// After PRINTLOG's dialog: the title and station just typed become the
// current band's, and the file is written.
void KeepCurrentBandStation(platform::FileWrites& writes);

}  // namespace reports
