#pragma once
// The contest: its name, the files that share it, and the 11-line
// parameter file NAME.PAR.
//
// All of these belong to the foreground, except ActiveTimeTicks, which the
// slow timer tick counts up.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/file_writes.h"
#include "platform/short_string.h"

namespace core {

using platform::ShortString;

inline ShortString<8> ContestName;         // the file stem, upper case
inline ShortString<35> OwnCall;
inline ShortString<35> OwnLocator;
inline ShortString<35> Operators;
inline ShortString<255> HomeAddress;
inline ShortString<255> PortableAddress;
inline ShortString<12> Category;           // "SINGLE-OP" or "MULTI-OP"
inline uint16_t KeyerPort = 748;            // I/O address of the keying register (2ECh)
inline std::atomic<int32_t> ActiveTimeTicks{0};  // slow ticks of active operating time
// ActiveTimeTicks read and set under the interrupt lock: read, it includes
// the idle ticks the timer slept through up to now.
int32_t ActiveTime();
void SetActiveTime(int32_t ticks);
inline uint8_t DatabaseMode = 1;            // 1 AU, 2 ON, 3 OFF
inline ShortString<35> ContestTitle;
inline bool NewContest = false;             // the parameter file was created in this run

inline constexpr uint8_t DatabaseAu = 1;
inline constexpr uint8_t DatabaseOn = 2;
inline constexpr uint8_t DatabaseOff = 3;

std::string HeaderFileName();                // ContestName + ".PAR"
std::string BandLogFileName(int band);       // ContestName + "." + Label

// True when the text can be a file stem: not empty, and none of
// blank ( ) * + , . / : ; < = > ? [ \ ] " | nor a control byte or 127.
bool ValidFileName(std::string_view text);

// The parameter file. Reading cuts texts to their widths; a non-numeric
// line 7, 8 or 10 is run-time error 106 naming the file and the line; a band
// outside 1..8 reads as 144 MHz; the register on line 7 is kept only when it
// is a present COM port's base + 4 or LPT port's base + 2, else it becomes
// the first LPT port's base + 2 (2 when there is none). A line 9 other than
// AU, ON or OFF keeps DatabaseMode. OwnLocator gives OwnLongitude and
// OwnLatitude only when it is a well-formed locator (otherwise a notice says
// so). A file cut short reads as empty lines from there on. Writing
// recreates the file safely.
void ReadContestHeader();
void WriteContestHeader(platform::FileWrites& writes);

// Start-up values of everything above.
void ResetContestHeader();

}  // namespace core
