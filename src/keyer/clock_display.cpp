#include "keyer/clock_display.h"

#include <cstdint>

#include "keyer/keyer_state.h"
#include "platform/clock.h"
#include "platform/interrupts.h"
#include "platform/video_memory.h"

namespace keyer {
namespace {

constexpr int ClockColumn = 70;  // columns and rows from 0
constexpr int ClockRow = 0;
constexpr int TxRxColumn = 3;
constexpr int TxRxRow = 17;
constexpr int64_t NsPerSecond = 1'000'000'000;

void PutTwoDigits(char* at, int value) {
  at[0] = static_cast<char>('0' + value / 10 % 10);
  at[1] = static_cast<char>('0' + value % 10);
}

int64_t SecondOf(int64_t utcNanoseconds) {
  return utcNanoseconds >= 0 ? utcNanoseconds / NsPerSecond : -((-utcNanoseconds + NsPerSecond - 1) / NsPerSecond);
}

char TxRxLetter() {
  bool transmitting = PttState.load(std::memory_order_relaxed) != 0 || !CwSendBuffer.Empty();
  return transmitting ? 'T' : 'R';
}

}  // namespace

platform::ShortString<8> ClockTextOf(int64_t utcNanoseconds) {
  platform::DateTime time = platform::DateTimeOf(utcNanoseconds);
  platform::ShortString<8> text;
  text.length = 8;
  PutTwoDigits(&text.chars[0], time.hour);
  text.chars[2] = ':';
  PutTwoDigits(&text.chars[3], time.minute);
  text.chars[5] = ':';
  PutTwoDigits(&text.chars[6], time.second);
  return text;
}

platform::ShortString<8> ClockText() { return ClockTextOf(platform::ProgramUtcNanoseconds()); }

void DrawClockOnTheSecond() {
  // The help pages cover the clock's cells as well as the TX/RX letter.
  if (TxIndicatorHold.load(std::memory_order_relaxed)) return;
  int64_t now = platform::ProgramUtcNanoseconds();
  int64_t second = SecondOf(now);
  if (second == ClockShownSecond.load(std::memory_order_relaxed)) return;
  ClockShownSecond.store(second, std::memory_order_relaxed);
  platform::ShortString<8> text = ClockTextOf(now);
  platform::HeldDoorbell together;  // one change for the front-end, not eight
  for (int i = 0; i < 8; ++i) {
    platform::Video().WriteCharacter(ClockColumn + i, ClockRow, static_cast<uint8_t>(text.chars[i]));
  }
}

int64_t NanosecondsToClockDue() {
  if (TxIndicatorHold.load(std::memory_order_relaxed)) return INT64_MAX;
  int64_t now = platform::ProgramUtcNanoseconds();
  int64_t second = SecondOf(now);
  if (second != ClockShownSecond.load(std::memory_order_relaxed)) return 0;
  return (second + 1) * NsPerSecond - now;
}

void ShowTxRx() {
  platform::InterruptGuard masked;
  platform::Video().WriteCharacter(TxRxColumn, TxRxRow, static_cast<uint8_t>(TxRxLetter()));
}

bool TxRxLetterShown() {
  return platform::CellCharacter(platform::Video().Read(TxRxColumn, TxRxRow)) == static_cast<uint8_t>(TxRxLetter());
}

}  // namespace keyer
