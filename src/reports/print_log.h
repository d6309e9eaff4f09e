#pragma once
// The printable log of the current band, NAME.<ReportExt>: the cover page
// for the contest manager and the participant, then numbered pages of
// LinesPerPage contacts, each closed by its points total.
namespace reports {

// How the printing dialog ended: with the lines per page, or left with Esc
// (cancelled) or Alt-X (cancelled, and the operator asks to quit). A dialog
// that was left changes nothing.
enum class PrintingDialogExit { Done, Cancelled, QuitAsked };

// The dialog: the contest title, the station description and the lines per
// page, in a window over the main screen.
[[nodiscard]] PrintingDialogExit RunPrintingDialog();
// Counts the countries of the band's log (when EU_CTY.DAT is there) with
// the progress on the entry line.
void CountCountriesForPrinting();
// Writes the file from the log in memory, the totals and the dialog's values.
void WriteContestLogFile();

// The first half of PRINTLOG: all three above, in that order, then the
// dialog's values kept for the band in NAME.LGD (log_details.h); nothing is
// counted, written or kept when the dialog was left.
[[nodiscard]] PrintingDialogExit PrintContestLog();

}  // namespace reports
