// COMd and LPTd: key through another port. The port in use is released
// first; a digit that names no present port leaves the choice as it was and
// says so on the bottom line.
#include <string>

#include "commands/command_screen.h"
#include "commands/keyer_commands.h"
#include "keyer/port_selection.h"

namespace commands {
namespace {

char PortDigit(std::string_view text) { return text.size() >= 4 ? text[3] : ' '; }

void ShowNoPort(std::string_view kind, char digit) {
  ShowBottomLineMessage(37, "  No " + std::string(kind) + digit + " here!");
}

}  // namespace

void RunComPort(std::string_view text) {
  char digit = PortDigit(text);
  if (keyer::SelectComPort(digit) == keyer::PortCommandResult::Selected) {
    ShowPanelValue(19, 7, std::string(text) + "   ");
  } else {
    ShowNoPort("COM", digit);
  }
}

void RunLptPort(std::string_view text) {
  char digit = PortDigit(text);
  if (keyer::SelectLptPort(digit) == keyer::PortCommandResult::Selected) {
    ShowPanelValue(19, 7, std::string(text) + "     ");
  } else {
    ShowNoPort("LPT", digit);
  }
}

}  // namespace commands
