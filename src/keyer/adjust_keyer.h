#pragma once
// The operator's speed and ratio keys:
//
//   Ctrl-Right / Ctrl-Left   speed + 2 / - 2           (10..44)
//   Ctrl-PgUp / Ctrl-PgDn    speed + 10 / - 10         (to 44 / to 10)
//   Ctrl-F1 / Ctrl-F2        dash weight + 25 / - 25   (400..1200)
//   Ctrl-F3 / Ctrl-F4        dot/space ratio + 0.1 / - 0.1 (0.6..1.5)
//
// After any key, also one not listed, the timing is recomputed for CwSpeed,
// so an acceleration in force ends at the next key press.
#include <cstdint>

namespace keyer {

// keyCode is the scan code of the extended key (platform/key_codes.h). With show, the new value is displayed
// (speed in the status panel, ratios in a small window at the bottom) and
// the log window and the cursor are put back.
void AdjustKeyer(uint8_t keyCode, bool show);
// Shows CwSpeed in the status panel and puts the log window and the cursor
// back (keyboard CW changes the speed without showing it, until it ends).
void ShowKeyerSpeed();

}  // namespace keyer
