// PRINTLOG: the printable log of the current band, then its report when
// the band has contacts. Leaving the dialog writes nothing.
#include <string>

#include "commands/command_screen.h"
#include "commands/core_commands.h"
#include "commands/log_commands.h"
#include "logbook/band_log.h"
#include "logbook/band_records.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "main_screen/main_screen.h"
#include "reports/print_log.h"
#include "reports/report_file.h"
#include "screen/status_message.h"

namespace commands {
namespace {

void WriteReportOfPrintedLog() {
  std::string reportExt(core::BandTable[core::CurrentBand].ReportExt);
  screen::ShowStatusMessage(19, "Contest log OK    -> " + core::ContestName.Str() + "." + reportExt + " ");
  if (core::NextIndex == 1) {
    screen::ShowStatusMessage(20, reportExt + " log is empty - nothing to do!");
    return;
  }
  if (!RunFileWork("Not written", reports::WriteReport)) return;
  screen::ShowStatusMessage(20, reportExt + " report created -> " + core::ContestName.Str() + ".RE" +
                                  std::to_string(core::CurrentBand));
}

}  // namespace

void RunPrintLog(std::string_view) {
  reports::PrintingDialogExit exit = reports::PrintingDialogExit::Cancelled;
  {
    // A position of a station prints the whole station's log of the band;
    // its own log is back before anything else happens.
    core::StationLogInMemory stationLog;
    if (!RunFileWork("Not written", [&exit] { exit = reports::PrintContestLog(); })) return;
    if (exit == reports::PrintingDialogExit::Done) WriteReportOfPrintedLog();
  }
  // Alt-X in the dialog is Alt-X on the entry line: the quit question.
  if (exit == reports::PrintingDialogExit::QuitAsked) RunQuit({});
}

}  // namespace commands
