#include "keyer/messages.h"

#include <string>

#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/send_buffer.h"
#include "logbook/band_log.h"
#include "logbook/settings.h"
#include "platform/interrupts.h"
#include "platform/key_codes.h"
#include "screen/text_helpers.h"

namespace keyer {
namespace {

constexpr uint8_t CwMode = 2;

// The entry line's number without blanks, with leading zeros up to three
// digits: "  12" gives 012, an empty field 000.
std::string SerialOfEntryLine() {
  std::string serial = screen::RemoveChar(core::Record(core::CurrentIndex).Nr.View(), ' ');
  while (serial.size() < 3) serial.insert(serial.begin(), '0');
  return serial;
}

}  // namespace

void SendMessage(uint8_t keyCode) {
  {
    platform::InterruptGuard masked;
    // A fresh text gets the whole lead-in.
    if (CwSendBuffer.Empty()) SendWaitTicks.store(0);
  }
  if (core::OperatingMode != CwMode) return;
  std::string serial = SerialOfEntryLine();

  platform::InterruptGuard masked;
  SerialText = serial;
  if (keyCode == platform::scan::F1) {
    if (CqLoopPaused.load()) {
      CqLoopPaused.store(false);
      CqLoopCounter.store(CqLoopDelay.load() - 5);
    }
    AppendCut(CwSendBuffer, CwMessages[1].View());
    AppendCut(CwSendBuffer, std::string_view(&EndOfCqMarker, 1));
  } else if (keyCode > platform::scan::F1 && keyCode <= platform::scan::F10) {
    AppendCut(CwSendBuffer, CwMessages[keyCode - platform::scan::F1 + 1].View());
    AppendCut(CwSendBuffer, " ");
  } else if (keyCode == platform::scan::Ins) {
    CorrectedCall = "";
    CorrectedCallCollect = true;
    ExchangeSent = true;
    AppendCut(CwSendBuffer, CwMessages[core::EntryIsDupe ? 9 : 10].View());
  }
}

void SendDupeNotice() {
  platform::InterruptGuard masked;
  if (CwSendBuffer.Empty()) return;
  AbortSend();
  CwSendBuffer = "  ";
  AppendCut(CwSendBuffer, CwMessages[9].View());
}

void QueueAfterLogging(const core::QsoRecord& logged) {
  if (!SendF3AfterLog || core::OperatingMode != CwMode) return;
  platform::InterruptGuard masked;
  if (CallCorrected) AppendCut(CwSendBuffer, logged.Call.View());
  AppendCut(CwSendBuffer, CwMessages[3].View());
}

}  // namespace keyer
