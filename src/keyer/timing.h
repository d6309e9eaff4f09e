#pragma once
// Element lengths from the speed and the two ratios, in keyer ticks:
//
//   DotTicks         200 div s
//   DashTicks        DashWeight div s   (= CharGapTicks)
//   ElementGapTicks  Round(DotSpaceRatio x 140 / s)
//
// Keyed intervals: a dot is DotTicks down, a dash DashTicks; inside a
// character the key is up ElementGapTicks + 2, between characters
// CharGapTicks + 3, across a word space CharGapTicks + ElementGapTicks + 5.
#include <cstdint>

namespace keyer {

enum class KeyboardFlush { Yes, No };

// Recomputes KeyerTiming for speed s. A speed of 0 keeps the timing as it
// is (there is no such speed). From the foreground the keys waiting in the
// keyboard buffer are discarded; the tick passes KeyboardFlush::No.
void SetSpeed(uint8_t speed, KeyboardFlush flush = KeyboardFlush::Yes);

}  // namespace keyer
