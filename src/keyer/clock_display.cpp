#include "keyer/clock_display.h"

#include "keyer/keyer_state.h"
#include "platform/bios.h"
#include "platform/interrupts.h"
#include "platform/video_memory.h"

namespace keyer {
namespace {

constexpr int ClockColumn = 70;  // columns and rows from 0
constexpr int ClockRow = 0;
constexpr int TxRxColumn = 3;
constexpr int TxRxRow = 17;

void PutTwoDigits(char* at, uint32_t value) {
  at[0] = value >= 10 ? static_cast<char>('0' + value / 10 % 10) : '0';
  at[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

platform::ShortString<8> ClockTextOf(uint32_t ticks) {
  uint32_t hours = ticks / 65535;
  uint32_t rest = ticks % 65535;
  uint32_t minutes = rest / 1092;
  auto seconds = static_cast<uint32_t>(static_cast<double>(rest % 1092) / 18.21);
  platform::ShortString<8> text;
  text.length = 8;
  PutTwoDigits(&text.chars[0], hours);
  text.chars[2] = ':';
  PutTwoDigits(&text.chars[3], minutes);
  text.chars[5] = ':';
  PutTwoDigits(&text.chars[6], seconds);
  return text;
}

platform::ShortString<8> ClockText() { return ClockTextOf(platform::TickCount()); }

void WriteClock() {
  platform::ShortString<8> text = ClockText();
  for (int i = 0; i < 8; ++i) {
    platform::Video().WriteCharacter(ClockColumn + i, ClockRow, static_cast<uint8_t>(text.chars[i]));
  }
}

void ShowTxRx() {
  platform::InterruptGuard masked;
  bool transmitting = PttState.load(std::memory_order_relaxed) != 0 || !CwSendBuffer.Empty();
  platform::Video().WriteCharacter(TxRxColumn, TxRxRow, transmitting ? 'T' : 'R');
}

}  // namespace keyer
