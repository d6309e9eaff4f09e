// CHK: the instant check on or off.
#include "commands/command_screen.h"
#include "commands/core_commands.h"
#include "logbook/settings.h"

namespace commands {

void RunChk(std::string_view) {
  core::InstantCheckOn = !core::InstantCheckOn;
  ShowPanelValue(52, 7, core::InstantCheckOn ? "ON " : "OFF");
}

}  // namespace commands
