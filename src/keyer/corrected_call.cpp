#include "keyer/corrected_call.h"

#include <string_view>

#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/send_buffer.h"
#include "platform/interrupts.h"

namespace keyer {

void CollectCorrectedCallCharacter(uint8_t character) {
  if (CorrectedCallCollect) {
    char stored = character == '-' ? '/' : static_cast<char>(character);
    platform::InterruptGuard masked;
    AppendCut(CorrectedCall, std::string_view(&stored, 1));
  }
  if (ExchangeSent) CallCorrected = true;
}

void CorrectedCallBackspace() {
  {
    platform::InterruptGuard masked;
    if (!CorrectedCall.Empty()) CorrectedCall.length = static_cast<uint8_t>(CorrectedCall.Size() - 1);
  }
  CorrectedCallCollect = false;
  if (ExchangeSent) CallCorrected = true;
}

void CorrectedCallDelete() {
  ClearCorrectedCall();
  CorrectedCallCollect = false;
}

void CorrectedCallEscape() {
  ClearCorrectedCall();
  AbortSend();
  CorrectedCallCollect = false;
}

void ClearCorrectedCall() {
  platform::InterruptGuard masked;
  CorrectedCall = "";
}

}  // namespace keyer
