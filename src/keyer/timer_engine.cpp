#include "keyer/timer_engine.h"

#include <atomic>

#include "keyer/clock_display.h"
#include "keyer/idle_ticks.h"
#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/macros.h"
#include "keyer/morse.h"
#include "keyer/send_buffer.h"
#include "keyer/timing.h"
#include "logbook/contest_header.h"
#include "platform/halt.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "platform/timer.h"
#include "screen/text_helpers.h"

namespace keyer {
namespace {

constexpr uint16_t TimerPort = 0x40;
constexpr uint16_t InterruptControllerPort = 0x20;
constexpr uint8_t EndOfInterrupt = 0x20;

// The vectors as they were before InstallKeyerTimer.
struct SavedVectors {
  std::atomic<bool> installed{false};
  std::atomic<platform::InterruptHandler> timer{nullptr};
  std::atomic<platform::InterruptHandler> userTick{nullptr};
  std::atomic<platform::InterruptHandler> keyer{nullptr};
  std::atomic<uint8_t> keyerVector{0};
  platform::IdleTicks idle;  // under the interrupt lock
};
SavedVectors saved;

bool CwMode() { return TickOperatingMode.load(std::memory_order_relaxed) == 2; }

// SSB: the transmitter follows Caps Lock (unless the operator took PTT over
// with TogglePtt).
void DriveSsbPtt() {
  if (!CapsLockPttOff.load(std::memory_order_relaxed)) {
    bool capsLock = (platform::KeyboardFlags() & platform::CapsLockBit) != 0;
    PttState.store(capsLock ? 1 : 0, std::memory_order_relaxed);
  }
  uint8_t ptt = PttState.load(std::memory_order_relaxed);
  if (ptt == 1) Act(PttOnAction);
  if (ptt == 0) Act(PttOffAction);
}

// The CQ loop: after CqLoopDelay slow ticks of silence the F1 text comes again.
void RestartCqIfDue() {
  if (CqLoopCounter.load(std::memory_order_relaxed) <= CqLoopDelay.load(std::memory_order_relaxed)) return;
  if (!CwSendBuffer.Empty() || CqLoopPaused.load(std::memory_order_relaxed)) return;
  ElementTick.store(0, std::memory_order_relaxed);
  ElementStep.store(0, std::memory_order_relaxed);
  CwSendBuffer = CwMessages[1].View();
  AppendCut(CwSendBuffer, std::string_view(&EndOfCqMarker, 1));
  CqLoopPaused.store(false, std::memory_order_relaxed);
}

template <typename T>
void Increment(std::atomic<T>& counter) {
  counter.store(static_cast<T>(counter.load(std::memory_order_relaxed) + 1), std::memory_order_relaxed);
}

}  // namespace

uint8_t FindFreeVector() {
  for (int vector = 0xFF; vector >= 0x5A; --vector) {
    if (platform::GetVector(static_cast<uint8_t>(vector)) == nullptr) return static_cast<uint8_t>(vector);
  }
  return 0xFD;
}

void InstallKeyerTimer() {
  {
    platform::InterruptGuard masked;
    if (saved.installed.load()) return;
    uint8_t vector = KeyerVector.load();
    saved.timer = platform::GetVector(platform::TimerVector);
    saved.userTick = platform::GetVector(platform::UserTickVector);
    saved.keyerVector = vector;
    saved.keyer = platform::GetVector(vector);
    platform::SetVector(platform::TimerVector, FastTick);
    platform::SetVector(platform::UserTickVector, SlowTick);
    platform::SetVector(vector, KeyerTick);
    saved.idle = platform::GetIdleTicks();
    platform::SetIdleTicks(KeyerIdleTicks());
    saved.installed = true;
  }
  // Whatever way the program ends, the transmitter is left unkeyed.
  platform::AddExitProc(StopKeying);
}

void SpeedUpTimer() {
  platform::PortOut(TimerPort, FastDivisor & 0xFF);
  platform::PortOut(TimerPort, FastDivisor >> 8);
}

void RemoveKeyerTimer() {
  platform::InterruptGuard masked;
  if (!saved.installed.load()) return;
  platform::SetVector(platform::TimerVector, saved.timer.load());
  platform::SetVector(platform::UserTickVector, saved.userTick.load());
  platform::SetVector(saved.keyerVector.load(), saved.keyer.load());
  platform::SetIdleTicks(saved.idle);
  saved.installed = false;
  // 65535, not the 65536 of a divisor of 0.
  platform::PortOut(TimerPort, 0xFF);
  platform::PortOut(TimerPort, 0xFF);
}

bool KeyerTimerInstalled() { return saved.installed.load(); }

bool KeyerHandlersInPlace() {
  return saved.installed.load(std::memory_order_relaxed) &&
         platform::GetVector(platform::TimerVector) == FastTick &&
         platform::GetVector(platform::UserTickVector) == SlowTick &&
         platform::GetVector(KeyerVector.load(std::memory_order_relaxed)) == KeyerTick &&
         saved.timer.load(std::memory_order_relaxed) == platform::BiosTimerHandler;
}

void ForgetKeyerTimer() {
  platform::InterruptGuard masked;
  saved.installed = false;
  saved.timer = nullptr;
  saved.userTick = nullptr;
  saved.keyer = nullptr;
}

void StopKeying() {
  platform::InterruptGuard masked;
  AbortSend();
  ReleasePort();
  RemoveKeyerTimer();
}

void FastTick() {
  TimerActive.store(false, std::memory_order_relaxed);
  auto count = static_cast<uint16_t>(FastTickCount.load(std::memory_order_relaxed) + 1);
  if (count < TicksPerCycle) {
    FastTickCount.store(count, std::memory_order_relaxed);
    platform::CallInterrupt(KeyerVector.load(std::memory_order_relaxed));
    platform::PortOut(InterruptControllerPort, EndOfInterrupt);
  } else {
    FastTickCount.store(0, std::memory_order_relaxed);
    // The previous handler keeps the time of day, raises the user tick and
    // acknowledges the interrupt itself.
    if (platform::InterruptHandler previous = saved.timer.load(std::memory_order_relaxed)) {
      previous();
    } else {
      platform::PortOut(InterruptControllerPort, EndOfInterrupt);
    }
  }
  // The clock changes on the first tick of each second.
  DrawClockOnTheSecond();
  TimerActive.store(true, std::memory_order_relaxed);
}

void KeyerTick() {
  if (CwSendBuffer.Empty()) {
    if (CwMode()) Act(PttOffAction);
    return;
  }
  // PTT goes on before the first element and stays on while there is text.
  if (CwMode()) Act(PttOnAction);
  // Nothing is keyed before a slow tick has seen the text: the lead-in.
  if (SendWaitTicks.load(std::memory_order_relaxed) <= 0) return;

  uint8_t character = screen::UpperAsciiChar(static_cast<uint8_t>(CwSendBuffer.chars[0]));
  if (MorsePattern(character) != nullptr) {
    MorseStep(character, ElementStep.load(std::memory_order_relaxed));
    return;
  }
  switch (character) {
    case ' ':  // the word space
      Act(ElementStep.load(std::memory_order_relaxed) == 0 ? ElementGapAction : NextCharAction);
      break;
    case '+':
      SetSpeed(static_cast<uint8_t>(CwSpeed.load(std::memory_order_relaxed) + CwAccel.load(std::memory_order_relaxed)),
               KeyboardFlush::No);
      Act(NextCharAction);
      break;
    case '-':
      SetSpeed(CwSpeed.load(std::memory_order_relaxed), KeyboardFlush::No);
      Act(NextCharAction);
      break;
    case '%':
      ExpandMacro();
      break;
    case '#':
      InsertCorrectedCall();
      break;
    case static_cast<uint8_t>(EndOfCqMarker):
      CqLoopCounter.store(0, std::memory_order_relaxed);
      Act(NextCharAction);
      break;
    default:  // no pattern: dropped in one tick
      Act(NextCharAction);
      break;
  }
}

void SlowTick() {
  if (TickOperatingMode.load(std::memory_order_relaxed) == 1) DriveSsbPtt();
  Increment(ClockTickCount);
  if (!CwSendBuffer.Empty()) {
    Increment(SendWaitTicks);
  } else {
    SendWaitTicks.store(0, std::memory_order_relaxed);
  }
  if (CqLoopOn.load(std::memory_order_relaxed) && !CqLoopPaused.load(std::memory_order_relaxed)) {
    Increment(CqLoopCounter);
  }
  if (ActivityCounting.load(std::memory_order_relaxed)) Increment(core::ActiveTimeTicks);
  RestartCqIfDue();
  if (ClockTickCount.load(std::memory_order_relaxed) > 5) {
    if (!TxIndicatorHold.load(std::memory_order_relaxed)) ShowTxRx();
    ClockTickCount.store(0, std::memory_order_relaxed);
  }
}

void NextChar() {
  DeleteFront(CwSendBuffer, 1);
  ElementStep.store(0, std::memory_order_relaxed);
  ElementTick.store(0, std::memory_order_relaxed);
}

}  // namespace keyer
