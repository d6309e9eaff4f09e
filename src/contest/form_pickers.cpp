#include "contest/form_pickers.h"

#include <algorithm>

#include "contest/keying_ports.h"
#include "platform/notices.h"
#include "platform/text_output.h"
#include "screen/select_row.h"
#include "screen/window_stack.h"

namespace contest {
namespace {

constexpr uint8_t PickerTitleAttr = 0x0E;
constexpr uint8_t PickerFrameAttr = 0x0F;
constexpr uint8_t BarMask = 0x20;

void WriteAtRow(int column, int row, std::string_view text) {
  platform::GotoXY(column, row);
  platform::Write(text);
}

}  // namespace

std::string PickCategory() {
  platform::TextBackground(0);
  screen::OpenWindow(50, 5, 73, 8, " CATEGORY ", PickerTitleAttr, PickerFrameAttr);
  platform::ClrScr();
  WriteAtRow(3, 1, "1. SINGLE-OP");
  WriteAtRow(3, 2, "2. MULTI-OP");
  uint8_t row = screen::SelectRowKeep(2, 1, 22, 2, 0, BarMask, "12");
  screen::CloseWindow();
  return row == 1 ? "MULTI-OP" : "SINGLE-OP";
}

uint16_t PickKeyingPort() {
  std::vector<KeyingPort> ports = KeyingPortsOffered();
  // The window keeps one row for its message when there is no port.
  int rows = std::max(static_cast<int>(ports.size()), 1);
  platform::TextBackground(0);
  screen::OpenWindow(57, 10, 73, 11 + rows, " CW PORT ", PickerTitleAttr, PickerFrameAttr);
  platform::ClrScr();

  if (ports.empty()) {
    WriteAtRow(4, 1, "NO PORT");
    (void)screen::SelectRowKeep(2, 1, 15, 1, 0, BarMask, "");
    screen::CloseWindow();
    platform::PostNotice("No keying port: CW keys nothing (see --com1=, --lpt1=)");
    return NoKeyingRegister;
  }

  for (int i = 1; i <= rows; ++i) {
    WriteAtRow(4, i, std::to_string(i) + ". " + ports[static_cast<std::size_t>(i - 1)].name);
  }
  // Only the first four rows have a hot key, their digit.
  uint8_t row = screen::SelectRowKeep(2, 1, 15, rows, std::min(1, rows - 1), BarMask, "1234");
  screen::CloseWindow();
  return ports[std::min<std::size_t>(row, ports.size() - 1)].keyingRegister;
}

}  // namespace contest
