#pragma once
// The two halves of the printable log's text, from the log, its totals and
// the dialog's values.
#include <span>

#include "logbook/qso_record.h"
#include "reports/print_texts.h"
#include "reports/printed_log.h"

namespace reports {

// Page 1: the block for the contest manager and the participant's summary
// sheet, closed by a form feed.
void AppendCoverPage(PrintedText& text, const PrintedLog& log);
// Pages 2, 3, ...: LinesPerPage contacts a page, each page closed by its
// points total.
void AppendLogPages(PrintedText& text, std::span<const core::QsoRecord> records);

}  // namespace reports
