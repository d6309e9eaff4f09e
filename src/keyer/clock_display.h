#pragma once
// What the ticks write straight into the screen cells: the clock at row 1,
// columns 71..78, and the TX/RX letter at row 18, column 4. Only the
// character bytes change; the attributes already there stay.
#include <cstdint>

#include "platform/short_string.h"

namespace keyer {

// The program's clock (UTC plus the correction of the time check) as
// hh:mm:ss: the same clock as the contacts' stamps, never "24:00:xx".
platform::ShortString<8> ClockText();
platform::ShortString<8> ClockTextOf(int64_t utcNanoseconds);

// Draws the clock when the program's clock is in another second than the
// one drawn last, so it changes on the first tick of every second; not
// while TxIndicatorHold keeps the help pages' frame clear.
void DrawClockOnTheSecond();
// How long from now until the clock must be drawn again (0: it is due;
// INT64_MAX while held).
int64_t NanosecondsToClockDue();

// "T" while PTT is requested or text waits to be keyed, otherwise "R".
void ShowTxRx();
// Whether the cell already shows the letter ShowTxRx would write.
bool TxRxLetterShown();

}  // namespace keyer
