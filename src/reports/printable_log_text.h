#pragma once
// The two halves of the printable log's text, from the log, its totals and
// the dialog's values.
#include <span>

#include "logbook/qso_record.h"
#include "reports/band_score.h"
#include "reports/print_texts.h"
#include "reports/printed_log.h"

namespace reports {

// Page 1: the block for the contest manager and the participant's summary
// sheet with the claim of the log's score (ScoreBand), closed by a form feed.
void AppendCoverPage(PrintedText& text, const PrintedLog& log, const BandScore& score);
// Pages 2, 3, ...: LinesPerPage contacts a page, each with the points it
// claims in the score, each page closed by its points total: the page
// totals add up to the cover's claim.
void AppendLogPages(PrintedText& text, std::span<const core::QsoRecord> records, const BandScore& score);

}  // namespace reports
