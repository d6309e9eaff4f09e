// HELP: the help pages; the TX/RX letter stays off them meanwhile.
#include "commands/core_commands.h"
#include "keyer/keyer_state.h"
#include "platform/text_output.h"
#include "screen/help_pages.h"

namespace commands {

void RunHelp(std::string_view) {
  keyer::SetTxIndicatorHold(true);
  screen::ShowHelp();
  platform::TextBackground(2);
  keyer::SetTxIndicatorHold(false);
}

}  // namespace commands
