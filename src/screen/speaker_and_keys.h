#pragma once
// Small services of the toolkit: a speaker beep, a wait, a keyboard flush
// and the text cursor's shapes.
#include <cstdint>

#include "platform/video_memory.h"

namespace screen {

// Speaker on at hertz for milliseconds, then off: queued after the beeps
// still sounding, while the caller goes on at once (nothing at all without
// a sound device).
void Beep(uint16_t hertz, uint16_t milliseconds);
// Waits through the BIOS wait service (with the manual timer of the tests
// the fake clock moves instead).
void BiosWait(uint32_t milliseconds);
// Reads and discards every pending key.
void FlushKeyboard();

enum class CursorStyle {
  Hidden,     // browsing, searches, keyboard CW, pickers, the CW buffer editor
  Normal,     // after a picker or the CW buffer editor
  HalfBlock,  // log search
  Insert,     // QSO field editing in insert mode
  Overwrite,  // QSO field editing in overwrite mode
};

// The start and end scan lines of each shape; bit 5 of the start line hides
// the cursor.
platform::CursorLines CursorLinesOf(CursorStyle style);
void CursorShape(CursorStyle style);

}  // namespace screen
