// PRINTLOG's first half: the dialog, the countries of the band, then the
// printable log NAME.<ReportExt> written in one piece.
#include "reports/print_log.h"

#include <string>

#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "platform/text_output.h"
#include "refdata/country_table.h"
#include "reports/log_details.h"
#include "reports/printable_log_text.h"
#include "screen/main_layout.h"

namespace reports {
namespace {

// After each contact counted: how far through the log, at column 8 of the
// entry line.
void ShowCountingProgress(int contactIndex, int contacts) {
  platform::GotoXY(8, screen::EntryRow);
  platform::Write(refdata::CountingProgress(contactIndex, contacts));
}

}  // namespace

void CountCountriesForPrinting(std::span<const core::QsoRecord> records) {
  screen::MakeLogWindowCurrent();
  (void)refdata::TallyCountriesWorked(records, ShowCountingProgress);  // no EU_CTY.DAT: no countries
}

void WriteContestLogFile(platform::FileWrites& writes, const PrintedLog& log) {
  PrintedText text;
  BandScore score = ScoreBand(log.Records, core::OwnLocator, core::CurrentBand);
  AppendCoverPage(text, log, score);
  AppendLogPages(text, log.Records, score);
  WriteTextFile(writes, core::ContestName.Str() + "." + std::string(core::BandTable[core::CurrentBand].ReportExt), text);
}

void CountCountriesForPrinting() { CountCountriesForPrinting(core::LoggedContacts()); }

void WriteContestLogFile(platform::FileWrites& writes) { WriteContestLogFile(writes, LogInMemory()); }

void PrintLogAfterDialog(platform::FileWrites& writes, const PrintedLog& log) {
  CountCountriesForPrinting(log.Records);
  WriteContestLogFile(writes, log);
  KeepCurrentBandStation(writes);  // for this band's EDI file, also after a restart
}

PrintingDialogExit PrintContestLog(platform::FileWrites& writes) {
  PrintingDialogExit exit = RunPrintingDialog();
  if (exit == PrintingDialogExit::Done) PrintLogAfterDialog(writes, LogInMemory());
  return exit;
}

}  // namespace reports
