// QRB: the distance calculator.
#include "commands/core_commands.h"
#include "qrb/qrb_calculator.h"

namespace commands {

void RunQrb(std::string_view) { qrb::QrbCalculator(); }

}  // namespace commands
