// ADIF, EDI and CABRILLO: the exports show their own notices; one that
// cannot be written is reported and the contest goes on.
#include "commands/command_screen.h"
#include "commands/log_commands.h"
#include "export/adif_export.h"
#include "export/cabrillo_export.h"
#include "export/edi_export.h"

namespace commands {

void RunAdif(std::string_view) { (void)RunFileWork("Not written", exports::ExportAdif); }
void RunEdi(std::string_view) { (void)RunFileWork("Not written", exports::ExportEdi); }
void RunCabrillo(std::string_view) { (void)RunFileWork("Not written", exports::ExportCabrillo); }

}  // namespace commands
