#include "keyer/send_buffer.h"

#include "keyer/keyer_state.h"
#include "platform/interrupts.h"

namespace keyer {

void QueueText(std::string_view text) {
  platform::InterruptGuard masked;
  AppendCut(CwSendBuffer, text);
}

void ReplaceSendBuffer(std::string_view text) {
  platform::InterruptGuard masked;
  CwSendBuffer.Assign(text);
}

bool SendBufferEmpty() {
  platform::InterruptGuard masked;
  return CwSendBuffer.Empty();
}

}  // namespace keyer
