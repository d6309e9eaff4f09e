#include "keyer/keyboard_cw.h"

#include <string>

#include "keyer/adjust_keyer.h"
#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/macros.h"
#include "keyer/port_selection.h"
#include "keyer/send_buffer.h"
#include "logbook/band_log.h"
#include "platform/interrupts.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "screen/boxes.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"

namespace keyer {
namespace {

namespace scan = platform::scan;

bool Keyable(uint8_t c) {
  return c == ' ' || c == '/' || c == '=' || c == '?' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

std::string EntryCall() { return core::Record(core::CurrentIndex).Call.Str(); }

// An extended key; false when it leaves the mode.
bool ExtendedKey(uint8_t scanCode) {
  switch (scanCode) {
    case scan::AltK:
    case scan::AltX:
      return false;
    case scan::F1:
      QueueText(CwMessages[1].View());
      break;
    case scan::F2: {
      platform::InterruptGuard masked;
      AppendCut(CwSendBuffer, "5NN ");
      AppendCut(CwSendBuffer, SerialText.View());
      AppendCut(CwSendBuffer, " ");
      break;
    }
    case scan::F5:
      QueueText(screen::RemoveChar(EntryCall(), ' '));
      break;
    case scan::Ins: {
      platform::InterruptGuard masked;
      // The call and 5NN fast, the serial at the normal speed.
      CwSendBuffer = "+";
      AppendCut(CwSendBuffer, EntryCall());
      AppendCut(CwSendBuffer, " 5NN -");
      AppendCut(CwSendBuffer, SerialText.View());
      AppendCut(CwSendBuffer, " ");
      break;
    }
    case scan::CtrlLeft:
    case scan::CtrlRight:
    case scan::CtrlPgDn:
    case scan::CtrlPgUp:
      AdjustKeyer(scanCode, false);
      break;
    default:
      if (scanCode > scan::F2 && scanCode <= scan::F10) QueueText(CwMessages[scanCode - scan::F1 + 1].View());
      break;
  }
  return true;
}

}  // namespace

void KeyboardCw(bool insertMode) {
  uint8_t speedBefore = CwSpeed.load();
  screen::CursorShape(screen::CursorStyle::Hidden);
  screen::MessageBox(32, 20, "CW = KEYBOARD", 139);
  bool staying = true;
  while (staying) {
    CheckKeyingDevice();
    PublishEntryLine();
    uint8_t key = platform::ReadKey();
    if (key == 0) {
      staying = ExtendedKey(platform::ReadKey());
    } else if (key == platform::ascii::Esc) {
      if (SendBufferEmpty()) {
        staying = false;
      } else {
        AbortSend();
      }
    } else {
      uint8_t upper = screen::UpperAsciiChar(key);
      if (Keyable(upper)) {
        char c = static_cast<char>(upper);
        QueueText(std::string_view(&c, 1));
      }
    }
  }
  platform::TextColor(15);
  screen::CloseWindow();
  // The speed keys here do not show the new speed; the panel gets it now.
  if (CwSpeed.load() != speedBefore) ShowKeyerSpeed();
  screen::CursorShape(insertMode ? screen::CursorStyle::Insert : screen::CursorStyle::Overwrite);
}

}  // namespace keyer
