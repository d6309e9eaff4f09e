// SOUNDnnn: the sidetone on at nnn Hz; anything else (no number, 0) turns it
// off and keeps the pitch.
#include <string>

#include "commands/command_screen.h"
#include "commands/keyer_commands.h"
#include "keyer/keyer_state.h"
#include "platform/format.h"

namespace commands {

void RunSound(std::string_view text) {
  constexpr long LargestSigned16 = 32767;
  std::optional<long> hertz = DecimalNumber(Parameter(text, 6, 9), LargestSigned16);
  if (hertz && *hertz >= 1) {
    keyer::SidetoneHz = static_cast<uint16_t>(*hertz);
    keyer::SidetoneOn = true;
    ShowPanelValue(46, 4, platform::FormatInt(*hertz) + " Hz  ");
  } else {
    keyer::SidetoneOn = false;
    ShowPanelValue(46, 4, "OFF   ");
  }
}

}  // namespace commands
