#pragma once
namespace core {

// Alt-1..Alt-8: makes band 1..8 the current band. Stops sending, loads that
// band's log (creating an empty file for a band never used), rebuilds the
// totals and redraws the statistics and the log window. Nothing of the
// previous band is written: its contacts were stored when completed.
void SwitchBand(int band);
// The totals, the worked squares and the database matches emptied.
void ResetWorkedSquares();

}  // namespace core
