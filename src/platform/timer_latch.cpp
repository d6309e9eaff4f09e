// The PIT's channel 0 as port 40h shows it: the divisor is written low byte
// first, then high byte (0 means 65536). A new divisor starts the real-time
// thread on a new grid of deadlines.
#include <atomic>

#include "platform/timer.h"
#include "platform/timer_parts.h"

namespace platform {
namespace {

std::atomic<uint32_t> divisor{65536};
std::atomic<uint64_t> generation{0};
bool latchHasLowByte = false;  // written only on the foreground, through port 40h
uint8_t latchedLowByte = 0;

}  // namespace

void timer_parts::ResetLatch() {
  divisor = 65536;
  ++generation;
  latchHasLowByte = false;
}

uint64_t timer_parts::DivisorGeneration() { return generation.load(); }

void TimerPortWrite(uint8_t value) {
  if (!latchHasLowByte) {
    latchedLowByte = value;
    latchHasLowByte = true;
    return;
  }
  latchHasLowByte = false;
  uint32_t count = static_cast<uint32_t>(latchedLowByte | value << 8);
  divisor = count == 0 ? 65536 : count;
  ++generation;
  // A new rate starts a new grid of deadlines.
  WakeTimer();
}

uint32_t TimerDivisor() { return divisor.load(); }

int64_t TimerPeriodNanoseconds() {
  return static_cast<int64_t>(divisor.load()) * timer_parts::NsPerSecond / TimerInputHz;
}

}  // namespace platform
