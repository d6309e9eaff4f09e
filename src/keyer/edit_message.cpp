#include "keyer/edit_message.h"

#include <string>

#include "keyer/keyer_state.h"
#include "platform/key_codes.h"
#include "platform/text_output.h"
#include "screen/edit_line.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"

namespace keyer {
namespace {

constexpr std::size_t MessageLength = 50;

// The exchange's text: no "#" of its own, "####" after the first "%1" (after
// the first character when it has none), cut to 50.
std::string WithCorrectedCallMarks(std::string text) {
  text = screen::RemoveChar(text, '#');
  std::size_t call = text.find("%1");
  std::size_t at = call == std::string::npos ? 1 : call + 2;
  if (at > text.size()) at = text.size();
  text.insert(at, "####");
  if (text.size() > MessageLength) text.resize(MessageLength);
  return text;
}

}  // namespace

void MacroHelp() {
  static constexpr const char* Lines[] = {
      "  %1  =  his_call",    "  %2  =  rst_send",   "  %3  =  serial_nr",   "  %4  =  own_locator",
      "  %5  =  own_call",    "  +   =  acceler ON", "  -   =  acceler OFF",
  };
  screen::OpenWindow(54, 12, 79, 20, " MACRO HELP ", 10, 12);
  platform::ClrScr();
  int row = 1;
  for (const char* line : Lines) {
    platform::GotoXY(1, row++);
    platform::Write(line);
  }
}

void EditMessage(uint8_t keyCode) {
  if (keyCode < platform::scan::ShiftF1 || keyCode > platform::scan::ShiftF10) return;
  int k = keyCode - platform::scan::ShiftF1 + 1;
  std::string number = std::to_string(k);
  MacroHelp();
  screen::OpenWindow(1, 21, 76, 24, " CW BUFFER F" + number + " ", 10, 12);
  platform::ClrScr();
  platform::GotoXY(3, 1);
  platform::Write("Current F" + number + " text -  " + CwMessages[k].Str());
  platform::GotoXY(3, 2);
  platform::Write("New F" + number + " text     -");

  screen::CursorShape(screen::CursorStyle::Hidden);
  std::string typed = screen::EditLine(23, 2, static_cast<int>(MessageLength), "");
  screen::CursorShape(screen::CursorStyle::Normal);

  std::string text = screen::UpperAscii(typed);
  if (text.size() > MessageLength) text.resize(MessageLength);
  if (!text.empty()) SetCwMessage(k, k == 10 ? WithCorrectedCallMarks(text) : text);
  screen::CloseWindow();
  screen::CloseWindow();
}

}  // namespace keyer
