// MAP: the map and the rate graph of each band as an SVG file.
#include "commands/command_screen.h"
#include "commands/log_commands.h"
#include "station_view/map_files.h"

namespace commands {

void RunMap(std::string_view) { (void)RunFileWork("Not written", station_view::WriteMapFiles); }

}  // namespace commands
