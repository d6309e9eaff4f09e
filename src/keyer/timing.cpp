#include "keyer/timing.h"

#include <cmath>

#include "keyer/keyer_state.h"
#include "screen/speaker_and_keys.h"

namespace keyer {

void SetSpeed(uint8_t speed, KeyboardFlush flush) {
  if (speed != 0) {
    double gap = std::round(DotSpaceRatio.load(std::memory_order_relaxed) * 140.0 / speed);
    KeyerTiming.DotTicks.store(static_cast<uint16_t>(200 / speed), std::memory_order_relaxed);
    uint16_t dash = static_cast<uint16_t>(DashWeight.load(std::memory_order_relaxed) / speed);
    KeyerTiming.DashTicks.store(dash, std::memory_order_relaxed);
    KeyerTiming.ElementGapTicks.store(static_cast<uint16_t>(gap >= 0 && gap <= 65535 ? gap : 65535),
                                      std::memory_order_relaxed);
    KeyerTiming.CharGapTicks.store(dash, std::memory_order_relaxed);
  }
  if (flush == KeyboardFlush::Yes) screen::FlushKeyboard();
}

}  // namespace keyer
