#pragma once
// The printable log of the current band, NAME.<ReportExt>: the cover page
// for the contest manager and the participant, then numbered pages of
// LinesPerPage contacts, each closed by its points total.
#include <span>

#include "logbook/qso_record.h"
#include "platform/file_writes.h"
#include "reports/printed_log.h"

namespace reports {

// How the printing dialog ended: with the lines per page, or left with Esc
// (cancelled) or Alt-X (cancelled, and the operator asks to quit). A dialog
// that was left changes nothing.
enum class PrintingDialogExit { Done, Cancelled, QuitAsked };

// The dialog: the contest title, the station description and the lines per
// page, in a window over the main screen.
[[nodiscard]] PrintingDialogExit RunPrintingDialog();
// Counts the countries of the log (when EU_CTY.DAT is there) with the
// progress on the entry line.
void CountCountriesForPrinting(std::span<const core::QsoRecord> records);
// Writes the file from the log, its totals and the dialog's values.
void WriteContestLogFile(platform::FileWrites& writes, const PrintedLog& log);
// The same two for the log in memory.
void CountCountriesForPrinting();
void WriteContestLogFile(platform::FileWrites& writes);

// After the dialog: the log's countries counted, the file written, and the
// dialog's values kept for the band in NAME.LGD (log_details.h).
void PrintLogAfterDialog(platform::FileWrites& writes, const PrintedLog& log);
// The first half of PRINTLOG for the log in memory: the dialog, then all
// of the above; nothing is counted, written or kept when it was left.
[[nodiscard]] PrintingDialogExit PrintContestLog(platform::FileWrites& writes);

}  // namespace reports
