// ABBREV: numbers keyed short (5NN, TT1) or in full.
#include "commands/command_screen.h"
#include "commands/keyer_commands.h"
#include "keyer/keyer_state.h"

namespace commands {

void RunAbbrev(std::string_view /*text*/) {
  bool on = !keyer::AbbrevOn.load();
  keyer::AbbrevOn = on;
  ShowPanelValue(46, 6, on ? "ON " : "OFF");
}

}  // namespace commands
