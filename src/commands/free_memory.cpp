// MEM and DBLEFT: the room left in the band log and in the database.
#include "commands/command_screen.h"
#include "commands/core_commands.h"
#include "logbook/band_log.h"
#include "platform/format.h"
#include "refdata/call_loc_database.h"

namespace commands {

void RunMem(std::string_view) {
  int left = core::LogCapacity - core::NextIndex + 1;
  ShowBottomLineMessage(38, "  Memory available for " + platform::FormatInt(left) + " QSO`s");
}

void RunDbLeft(std::string_view) {
  int left = refdata::DbCapacity - refdata::DbCount;
  ShowBottomLineMessage(42, "  Memory available for " + platform::FormatInt(left) + " DB record`s");
}

}  // namespace commands
