#pragma once
// The printable log of the current band, NAME.<ReportExt>: the cover page
// for the contest manager and the participant, then numbered pages of
// LinesPerPage contacts, each closed by its points total.
namespace reports {

// The dialog: the contest title, the station description and the lines per
// page, in a window over the main screen.
void RunPrintingDialog();
// Counts the countries of the band's log (when EU_CTY.DAT is there) with
// the progress on the entry line.
void CountCountriesForPrinting();
// Writes the file from the log in memory, the totals and the dialog's values.
void WriteContestLogFile();

// The first half of PRINTLOG: all three above, in that order, the dialog's
// values kept for the band in NAME.LGD (log_details.h) before the count.
void PrintContestLog();

}  // namespace reports
