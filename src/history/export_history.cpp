// CALL_LOC.DAT out as a call-history file, for the other contest programs:
// the call, the locator, and the bands as labels in UserText ("144 432"),
// which the import reads back. CALL_LOC.DAT holds a call's first 8
// characters only: a call that fills them is written whole as
// CALL_LOC.WKD knows it, and left out (and counted) where it does not, as
// it may be cut (HB9/OK1A of HB9/OK1ABC/P would be another station).
#include <string>

#include "history/band_names.h"
#include "history/contact_check.h"
#include "history/import.h"
#include "history/import_summary.h"
#include "platform/dos_files.h"
#include "platform/host_files.h"
#include "refdata/call_loc_ages.h"
#include "refdata/call_loc_database.h"
#include "refdata/call_loc_lines.h"

namespace history {
namespace {

constexpr std::size_t CallWidth = 8;  // what CALL_LOC.DAT keeps of a call

}  // namespace

int RunExportHistory(const std::string& path, platform::ReportLines& report) {
  if (!platform::FileExists(refdata::CallLocFileName)) {
    report.Line("There is no CALL_LOC.DAT in " + Printable(platform::WorkingDirectory(), false) + ": nothing to write.");
    return 1;
  }
  std::string bytes = platform::ReadWholeFile(refdata::CallLocFileName);
  refdata::EntryAges ages;
  std::string agesError;
  if (!refdata::ReadEntryAges(ages, agesError)) report.Line(Printable(agesError, true) + ": not read.");
  std::string text = "!!Order!!,Call,Loc1,UserText\r\n";
  std::size_t written = 0, leftOut = 0, cut = 0;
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
    if (checked.call.size() >= CallWidth) {
      auto age = ages.find(refdata::EntryKey(checked.call, checked.locator));
      if (age == ages.end() || age->second.wholeCall.empty()) {
        ++cut;  // the whole call is not known
        continue;
      }
      checked.call = age->second.wholeCall;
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
  if (cut != 0) {
    line += ", " + std::to_string(cut) + " left out (a call of 8 characters, which may be cut, and no whole call in " +
            std::string(refdata::CallLocAgesName) + ")";
  }
  report.Line(line + ".");
  return 0;
}

}  // namespace history
