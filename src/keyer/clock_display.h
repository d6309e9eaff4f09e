#pragma once
// What the slow tick writes straight into the screen cells: the clock at
// row 1, columns 71..78, and the TX/RX letter at row 18, column 4. Only the
// character bytes change; the attributes already there stay.
#include "platform/short_string.h"

namespace keyer {

// The BIOS tick count t as hh:mm:ss: hours t div 65535, minutes
// (t mod 65535) div 1092, seconds Trunc(((t mod 65535) mod 1092) / 18.21),
// each in two digits with leading zeros. Just before midnight it shows
// 24:00:10 - the formula's own reading.
platform::ShortString<8> ClockText();
platform::ShortString<8> ClockTextOf(uint32_t ticks);

// Writes ClockText into row 1, columns 71..78.
void WriteClock();
// "T" while PTT is requested or text waits to be keyed, otherwise "R".
void ShowTxRx();

}  // namespace keyer
