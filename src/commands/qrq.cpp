// QRQnn: the acceleration inside "+" ... "-" of a message, so that speed
// plus acceleration stays at most 60. It takes effect at the next "+".
#include <string>

#include "commands/command_screen.h"
#include "commands/keyer_commands.h"
#include "keyer/keyer_state.h"
#include "platform/format.h"

namespace commands {

void RunQrq(std::string_view text) {
  constexpr int Fastest = 60;
  if (std::optional<long> accel = DecimalNumber(Parameter(text, 4, 2), 99)) {
    keyer::CwAccel = static_cast<uint8_t>(*accel);
  }
  uint8_t speed = keyer::CwSpeed.load();
  if (speed + keyer::CwAccel.load() > Fastest) keyer::CwAccel = static_cast<uint8_t>(Fastest - speed);
  ShowPanelValue(19, 6, platform::FormatInt(keyer::CwAccel.load()) + " WPM ");
}

}  // namespace commands
