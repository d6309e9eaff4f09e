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
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "screen/boxes.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"

namespace keyer {
namespace {

constexpr uint8_t KeyEsc = 27;
constexpr uint8_t KeyF1 = 59, KeyF2 = 60, KeyF5 = 63, KeyF10 = 68;
constexpr uint8_t KeyAltK = 37, KeyAltX = 45, KeyIns = 82;

bool Keyable(uint8_t c) {
  return c == ' ' || c == '/' || c == '=' || c == '?' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

std::string EntryCall() { return core::Record(core::CurrentIndex).Call.Str(); }

// An extended key; false when it leaves the mode.
bool ExtendedKey(uint8_t scan) {
  switch (scan) {
    case KeyAltK:
    case KeyAltX:
      return false;
    case KeyF1:
      QueueText(CwMessages[1].View());
      break;
    case KeyF2: {
      platform::InterruptGuard masked;
      AppendCut(CwSendBuffer, "5NN ");
      AppendCut(CwSendBuffer, SerialText.View());
      AppendCut(CwSendBuffer, " ");
      break;
    }
    case KeyF5:
      QueueText(screen::RemoveChar(EntryCall(), ' '));
      break;
    case KeyIns: {
      platform::InterruptGuard masked;
      // The call and 5NN fast, the serial at the normal speed.
      CwSendBuffer = "+";
      AppendCut(CwSendBuffer, EntryCall());
      AppendCut(CwSendBuffer, " 5NN -");
      AppendCut(CwSendBuffer, SerialText.View());
      AppendCut(CwSendBuffer, " ");
      break;
    }
    case KeyCtrlLeft:
    case KeyCtrlRight:
    case KeyCtrlPgDn:
    case KeyCtrlPgUp:
      AdjustKeyer(scan, false);
      break;
    default:
      if (scan > KeyF2 && scan <= KeyF10) QueueText(CwMessages[scan - KeyF1 + 1].View());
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
    } else if (key == KeyEsc) {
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
