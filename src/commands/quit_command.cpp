// QUIT: the quit confirmation, as Alt-X gives it.
#include "commands/core_commands.h"

namespace commands {

void RunQuit(std::string_view) {
  if (QuitConfirmation != nullptr) QuitConfirmation();
}

}  // namespace commands
