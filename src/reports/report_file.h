#pragma once
// The contest report of the current band, NAME.RE<band digit>: station,
// totals, squares with their contacts, countries and the ten longest
// contacts. Written only for a band log with at least one contact: on an
// empty one it does nothing.
#include "platform/file_writes.h"
#include "reports/printed_log.h"

namespace reports {

// Refreshes the per-square contact counts of the log's totals and writes
// the file; shows its progress on the entry line.
void WriteReport(platform::FileWrites& writes, const PrintedLog& log);
// The same for the log in memory.
void WriteReport(platform::FileWrites& writes);

}  // namespace reports
