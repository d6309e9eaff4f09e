// PRINTLOG: the printable log of the current band, then its report when
// the band has contacts. Leaving the dialog writes nothing.
#include <optional>
#include <string>
#include <vector>

#include "commands/command_screen.h"
#include "commands/core_commands.h"
#include "commands/log_commands.h"
#include "logbook/band_log.h"
#include "logbook/band_records.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/totals.h"
#include "main_screen/main_screen.h"
#include "reports/print_log.h"
#include "reports/printed_log.h"
#include "reports/report_file.h"
#include "screen/status_message.h"

namespace commands {
namespace {

void WriteReportOfPrintedLog(const reports::PrintedLog& log) {
  std::string reportExt(core::BandTable[core::CurrentBand].ReportExt);
  screen::ShowStatusMessage(19, "Contest log OK    -> " + core::ContestName.Str() + "." + reportExt + " ");
  if (log.Records.empty()) {
    screen::ShowStatusMessage(20, reportExt + " log is empty - nothing to do!");
    return;
  }
  if (!RunFileWork("Not written", [&log](platform::FileWrites& writes) { reports::WriteReport(writes, log); })) return;
  screen::ShowStatusMessage(20, reportExt + " report created -> " + core::ContestName.Str() + ".RE" +
                                  std::to_string(core::CurrentBand));
}

}  // namespace

void RunPrintLog(std::string_view) {
  reports::PrintingDialogExit exit = reports::RunPrintingDialog();
  if (exit == reports::PrintingDialogExit::Done) {
    // A position of a station prints the whole station's log of the band,
    // with totals of its own: the log in memory stays the position's.
    std::optional<std::vector<core::QsoRecord>> station = core::StationRecordsForPrinting(core::CurrentBand);
    core::Totals stationTotals = station ? core::TotalsOf(*station) : core::Totals{};
    reports::PrintedLog log = station ? reports::PrintedLog{*station, &stationTotals} : reports::LogInMemory();
    if (!RunFileWork("Not written", [&log](platform::FileWrites& writes) { reports::PrintLogAfterDialog(writes, log); })) {
      return;
    }
    WriteReportOfPrintedLog(log);
  }
  // Alt-X in the dialog is Alt-X on the entry line: the quit question.
  if (exit == reports::PrintingDialogExit::QuitAsked) RunQuit({});
}

}  // namespace commands
