#pragma once
// The operator's setup files: DEFAULT.SET, read at every start-up, and one
// NAME.SET per operator. A DOS text file of 21 lines, always in this order:
//
//    1 CwSpeed            decimal        8 DotSpaceRatio   " 1.0000000000E+00"
//    2 CwAccel            decimal        9 DashWeight      decimal
//    3 DatabaseMode       digit 1..3    10 CqLoopOn        TRUE / FALSE
//    4 AbbrevOn           TRUE / FALSE  11 CqLoopDelay     decimal, slow ticks
//    5 SidetoneOn         TRUE / FALSE  12..21 CwMessages F1..F10
//    6 SidetoneHz         decimal
//    7 InstantCheckOn     TRUE / FALSE
//
// On reading, a number is the first word of its line (the rest is ignored),
// TRUE must be exactly that, and a message is the first 50 characters. The
// database mode is kept by the contest, so line 3 never changes it. A line
// that is missing, or a word that is not a number where one belongs, is
// run-time error 106 naming the file and the line; loading refuses such a
// file with a notice and changes nothing.
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace commands {

inline constexpr std::string_view DefaultSetupName = "DEFAULT.SET";

// The 21 lines of the current settings, each ended by CR LF.
std::string SetupFileText();
// Writes the current settings to the file (replacing it safely).
void WriteSetupFile(platform::FileWrites& writes, std::string_view name);
// Reads the 21 lines into the settings.
void ReadSetupFields(platform::TextReader& file);

// Reads a setup file into the settings and sets the timing for its speed;
// true when it was read. A file that cannot be read is refused with a
// notice naming the file and the line, and nothing changes.
bool LoadSetupFile(std::string_view name);
// Start-up: DEFAULT.SET, when it is there (a file that cannot be read
// leaves the defaults).
void LoadDefaultSetup();
// Ctrl-D, and the new-contest screen: the settings into DEFAULT.SET.
void SaveDefaultSetup(platform::FileWrites& writes);
// Ctrl-S: asks for the operator's name; true when NAME.SET was written (a
// file that cannot be written is reported).
[[nodiscard]] bool SaveSetup();
// Ctrl-L: lets the operator pick one of the first 20 setup files, loads it
// and redraws the status panel (not for a file that was refused).
void LoadSetup();

}  // namespace commands
