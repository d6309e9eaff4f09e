// CQCQnn: the CQ loop on or off (every CQCQ toggles), repeating F1 after nn
// seconds of silence (18 slow ticks a second; 60 ticks when nn is missing
// or not positive). A loop switched on starts about five ticks later.
#include <cmath>
#include <string>

#include "commands/command_screen.h"
#include "commands/keyer_commands.h"
#include "keyer/keyer_state.h"
#include "platform/format.h"
#include "platform/interrupts.h"

namespace commands {

void RunCqcq(std::string_view text) {
  constexpr int32_t TicksPerSecond = 18;
  constexpr int32_t FallbackDelay = 60;
  std::optional<long> seconds = DecimalNumber(Parameter(text, 5, 2), 99);
  int32_t delay = seconds && *seconds > 0 ? static_cast<int32_t>(*seconds) * TicksPerSecond : FallbackDelay;
  bool on = false;
  {
    platform::InterruptGuard masked;
    on = !keyer::CqLoopOn.load();
    keyer::CqLoopOn = on;
    keyer::CqLoopDelay = delay;
    keyer::CqLoopCounter = delay - 5;
    if (on) keyer::CqLoopPaused = false;
  }
  std::string shown = on ? "ON " + platform::FormatInt(std::lround(delay / 18.0)) + " sec." : "OFF      ";
  // As wide as the widest text, "ON 99 sec.", so no longer one shows behind it.
  shown.resize(10, ' ');
  ShowPanelValue(46, 8, shown);
}

}  // namespace commands
