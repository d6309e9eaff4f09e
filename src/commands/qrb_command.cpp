// QRB: the distance calculator.
#include "commands/core_commands.h"
#include "locator/qrb_calculator.h"

namespace commands {

void RunQrb(std::string_view) { locator::QrbCalculator(); }

}  // namespace commands
