#pragma once
// The contacts a printout is made from, in log order, and their totals:
// the current band's log in memory with the band's totals, or the whole
// station's log of the band with totals of its own. Printing changes
// nothing of the log in memory.
#include <span>

#include "logbook/qso_record.h"
#include "logbook/totals.h"

namespace reports {

struct PrintedLog {
  std::span<const core::QsoRecord> Records;  // contact i is Records[i - 1]
  core::Totals* BandTotals;                  // the report counts each square's contacts into them
};

// The current band's log in memory and its totals; valid until the log changes.
PrintedLog LogInMemory();

}  // namespace reports
