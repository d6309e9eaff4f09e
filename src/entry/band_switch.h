#pragma once
namespace core {

// Alt-1..Alt-8: makes band 1..8 the current band. Stops sending, loads that
// band's log (creating an empty file for a band never used), rebuilds the
// totals and redraws the statistics and the log window. Nothing of the
// previous band is written: its contacts were stored when completed.
// While contacts of the band wait to be stored, the band stays (they would
// be lost with its log); a file that cannot be created is reported and the
// band is changed to an empty log, whose contacts wait for the file.
void SwitchBand(int band);
// True from the start of a band change until the new log is whole: the log
// in memory then belongs to no band's file.
bool BandSwitchUnderway();
// The totals, the worked squares and the database matches emptied.
void ResetWorkedSquares();

}  // namespace core
