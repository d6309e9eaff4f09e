// DBASEAU, DBASEON, DBASEOFF: the database mode, applied at once (load,
// or save and release), shown in the status panel.
#include "commands/command_screen.h"
#include "commands/core_commands.h"
#include "logbook/contest_header.h"
#include "refdata/call_loc_database.h"

namespace commands {

void RunDbase(std::string_view text) {
  uint8_t before = core::DatabaseMode;
  std::string_view mode = Parameter(text, 6, 3);
  if (mode == "AU") {
    core::DatabaseMode = core::DatabaseAu;
  } else if (mode == "ON") {
    core::DatabaseMode = core::DatabaseOn;
  } else if (mode == "OFF") {
    core::DatabaseMode = core::DatabaseOff;
  }
  // The AU additions stay in memory, in mode AU, when they cannot be saved.
  if (!refdata::ApplyDatabaseMode()) core::DatabaseMode = before;
}

}  // namespace commands
