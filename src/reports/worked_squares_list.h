#pragma once
// The LOC command: the worked squares of the band, sorted, in the
// information area below the log window, then their number.
#include "logbook/totals.h"

namespace reports {

void ShowWorkedSquares(const core::Totals& totals);
// The same for the current band.
void ShowWorkedSquares();

}  // namespace reports
