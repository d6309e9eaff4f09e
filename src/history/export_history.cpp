// CALL_LOC.DAT out as a call-history file, for the other contest programs:
// the call, the locator, and the bands as labels in UserText ("144 432"),
// which the import reads back.
#include <string>

#include "history/band_names.h"
#include "history/contact_check.h"
#include "history/import.h"
#include "history/import_summary.h"
#include "platform/dos_files.h"
#include "platform/host_files.h"
#include "refdata/call_loc_database.h"
#include "refdata/call_loc_lines.h"

namespace history {

int RunExportHistory(const std::string& path, platform::ReportLines& report) {
  if (!platform::FileExists(refdata::CallLocFileName)) {
    report.Line("There is no CALL_LOC.DAT in " + Printable(platform::WorkingDirectory(), false) + ": nothing to write.");
    return 1;
  }
  std::string bytes = platform::ReadWholeFile(refdata::CallLocFileName);
  std::string text = "!!Order!!,Call,Loc1,UserText\r\n";
  std::size_t written = 0, leftOut = 0;
  platform::TextLines lines = refdata::CallLocLines(bytes);
  for (std::string_view line; lines.Next(line);) {
    if (!line.empty() && line.front() == ';') continue;
    refdata::CallLocEntry entry = line;  // what the line holds after its 15 characters is no part of it
    FoundContact station;
    station.call = refdata::EntryCall(entry);
    station.locator = refdata::EntryLocator(entry);
    station.needsBand = false;
    CheckedContact checked;
    if (CheckContact(station, 0xFF, checked) != Skip::None) {
      ++leftOut;  // no call and locator: nothing another program could use
      continue;
    }
    text += checked.call + "," + checked.locator + "," + BandLabels(refdata::EntryBandSet(entry)) + "\r\n";
    ++written;
  }
  std::string error;
  if (!platform::WriteHostFile(path, text, error)) {
    report.Line(Printable(path, false) + ": cannot be written (" + error + "); nothing written.");
    return 1;
  }
  std::string line = Printable(path, false) + ": " + std::to_string(written) + " stations written";
  if (leftOut != 0) line += ", " + std::to_string(leftOut) + " entries left out (no call and locator)";
  report.Line(line + ".");
  return 0;
}

}  // namespace history
