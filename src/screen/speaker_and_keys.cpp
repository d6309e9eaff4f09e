#include "screen/speaker_and_keys.h"

#include <algorithm>

#include "platform/bios.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace screen {

void Beep(uint16_t hertz, uint16_t milliseconds) { platform::QueueTone(hertz, milliseconds); }

void BiosWait(uint32_t milliseconds) {
  // The BIOS takes microseconds in 32 bits; a longer wait goes in pieces.
  constexpr uint32_t LongestPiece = 4'000'000;
  while (milliseconds > 0) {
    uint32_t piece = std::min(milliseconds, LongestPiece);
    platform::BiosWait(piece * 1000);
    milliseconds -= piece;
  }
}

void FlushKeyboard() {
  while (platform::KeyPressed()) platform::ReadKey();
}

platform::CursorLines CursorLinesOf(CursorStyle style) {
  switch (style) {
    case CursorStyle::Hidden:
      return {0x20, 0x20};
    case CursorStyle::Normal:
      return {6, 7};
    case CursorStyle::HalfBlock:
      return {3, 6};
    case CursorStyle::Insert:
      return {0, 31};
    case CursorStyle::Overwrite:
      return {30, 31};
  }
  return {6, 7};
}

void CursorShape(CursorStyle style) { platform::Video().SetCursorLines(CursorLinesOf(style)); }

}  // namespace screen
