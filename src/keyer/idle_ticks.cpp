#include "keyer/idle_ticks.h"

#include <algorithm>

#include "keyer/clock_display.h"
#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/timer_engine.h"
#include "logbook/contest_header.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"

namespace keyer {
namespace {

constexpr uint64_t Never = UINT64_MAX;
constexpr uint64_t TicksPerSlowTick = TicksPerCycle;
constexpr uint64_t SlowTicksPerLetter = 6;

bool CwMode() { return TickOperatingMode.load(std::memory_order_relaxed) == 2; }

// Tick i (1 = the next one) of the slow tick m (1 = the next slow tick).
uint64_t SlowTickAt(uint64_t m) {
  uint64_t first = TicksPerSlowTick - FastTickCount.load(std::memory_order_relaxed) % TicksPerSlowTick;
  if (m > (Never - first) / TicksPerSlowTick) return Never;
  return first + TicksPerSlowTick * (m - 1);
}

// The PTT state the next slow tick applies on SSB.
uint8_t SsbPttDue() {
  if (CapsLockPttOff.load(std::memory_order_relaxed)) return PttState.load(std::memory_order_relaxed);
  return (platform::KeyboardFlags() & platform::CapsLockBit) != 0 ? 1 : 0;
}

// The slow tick at which the CQ loop restarts (Never while it cannot).
uint64_t CqRestartSlowTick() {
  if (CqLoopPaused.load(std::memory_order_relaxed)) return Never;
  int64_t counter = CqLoopCounter.load(std::memory_order_relaxed);
  int64_t delay = CqLoopDelay.load(std::memory_order_relaxed);
  if (counter > delay) return 1;
  if (!CqLoopOn.load(std::memory_order_relaxed)) return Never;
  return static_cast<uint64_t>(delay - counter + 1);
}

template <typename T>
void Add(std::atomic<T>& counter, uint64_t count) {
  // As many single steps would, wrapping at the counter's width.
  auto value = static_cast<uint64_t>(static_cast<int64_t>(counter.load(std::memory_order_relaxed)));
  counter.store(static_cast<T>(value + count), std::memory_order_relaxed);
}

}  // namespace

uint64_t IdleTicksAhead() {
  if (!KeyerHandlersInPlace() || !CwSendBuffer.Empty()) return 0;
  // The clock: the first tick at or after its next second.
  uint64_t due = platform::TicksBefore(NanosecondsToClockDue()) + 1;
  if (CwMode()) {
    // Every keyer tick drops PTT: idle once it is down.
    if (!PttLineIs(false)) return 0;
  } else if (TickOperatingMode.load(std::memory_order_relaxed) == 1) {
    uint8_t ptt = SsbPttDue();
    if (ptt != PttState.load(std::memory_order_relaxed) || !PttLineIs(ptt == 1)) due = std::min(due, SlowTickAt(1));
  }
  if (!TxIndicatorHold.load(std::memory_order_relaxed) && !TxRxLetterShown()) {
    uint64_t letterCount = ClockTickCount.load(std::memory_order_relaxed);
    due = std::min(due, SlowTickAt(letterCount < SlowTicksPerLetter ? SlowTicksPerLetter - letterCount : 1));
  }
  uint64_t restart = CqRestartSlowTick();
  if (restart != Never) due = std::min(due, SlowTickAt(restart));
  return due - 1;
}

void PassIdleTicks(uint64_t count) {
  uint64_t place = FastTickCount.load(std::memory_order_relaxed) + count;
  uint64_t slowTicks = place / TicksPerSlowTick;
  FastTickCount.store(static_cast<uint16_t>(place % TicksPerSlowTick), std::memory_order_relaxed);
  // One end of interrupt per tick, from FastTick or the BIOS handler.
  platform::AcknowledgeInterrupts(count);
  if (slowTicks > 0) {
    uint64_t letter = ClockTickCount.load(std::memory_order_relaxed) + slowTicks;
    ClockTickCount.store(static_cast<uint8_t>(letter % SlowTicksPerLetter), std::memory_order_relaxed);
    SendWaitTicks.store(0, std::memory_order_relaxed);
    if (CqLoopOn.load(std::memory_order_relaxed) && !CqLoopPaused.load(std::memory_order_relaxed)) {
      Add(CqLoopCounter, slowTicks);
    }
    if (ActivityCounting.load(std::memory_order_relaxed)) Add(core::ActiveTimeTicks, slowTicks);
  }
  if (count > 0) TimerActive.store(true, std::memory_order_relaxed);
}

}  // namespace keyer
