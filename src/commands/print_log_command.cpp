// PRINTLOG: the printable log of the current band, then its report when
// the band has contacts.
#include <string>

#include "commands/log_commands.h"
#include "core/data/band_log.h"
#include "core/data/band_records.h"
#include "core/data/band_table.h"
#include "core/data/contest_header.h"
#include "core/main_screen.h"
#include "reports/print_log.h"
#include "reports/report_file.h"

namespace commands {

void RunPrintLog(std::string_view) {
  // A position of a station prints the whole station's log of the band.
  core::StationLogInMemory stationLog;
  reports::PrintContestLog();
  std::string reportExt(core::BandTable[core::CurrentBand].ReportExt);
  core::ShowStatusMessage(19, "Contest log OK    -> " + core::ContestName.Str() + "." + reportExt + " ");
  if (core::NextIndex == 1) {
    core::ShowStatusMessage(20, reportExt + " log is empty - nothing to do!");
    return;
  }
  reports::WriteReport();
  core::ShowStatusMessage(20, reportExt + " report created -> " + core::ContestName.Str() + ".RE" +
                                  std::to_string(core::CurrentBand));
}

}  // namespace commands
