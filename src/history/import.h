#pragma once
// zentclog --import and --export-history: the call/locator database from
// the logs the operator already has, and back out as a call-history file.
// Both work on CALL_LOC.DAT of the working directory and never touch a
// contest's band logs.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/report_lines.h"

namespace history {

inline constexpr uint8_t AllBands = 0xFF;

struct ImportOptions {
  std::vector<std::string> files;  // paths
  uint8_t bands = AllBands;        // only contacts on these bands (BandSet bits)
};

// Merges the calls and locators of the files into CALL_LOC.DAT (rewritten
// whole, through a temporary file, only when something changed) and
// reports each file and the totals. A file that cannot be read or is of no
// known kind is named with the reason and gives nothing. Gives the exit
// code: 0, or 1 when a file was refused.
int RunImport(const ImportOptions& options, platform::ReportLines& report);

// Writes the entries of CALL_LOC.DAT as a call-history file
// ("!!Order!!,Call,Loc1,UserText", the bands as labels in UserText), each
// call whole: one that fills CALL_LOC.DAT's 8 characters as CALL_LOC.WKD
// knows it, or not at all (counted in the report). Gives the exit code: 0,
// or 1 when there is no database or the file cannot be written.
int RunExportHistory(const std::string& path, platform::ReportLines& report);

}  // namespace history
