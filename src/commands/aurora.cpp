// AURORA: aurora reports (59A) for new entries on or off; the new entry
// line takes them (or the mode's default reports) at once.
#include "commands/core_commands.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/settings.h"

namespace commands {

void RunAurora(std::string_view) {
  core::AuroraMode = !core::AuroraMode;
  std::string_view report = core::AuroraMode ? core::AuroraReport[core::OperatingMode]
                                             : core::DefaultReport[core::OperatingMode];
  core::Record(core::NextIndex).Rs = report;
  core::Record(core::NextIndex).Rr = report;
}

}  // namespace commands
