#include "platform/interrupts.h"

#include <array>
#include <atomic>
#include <mutex>

#include "platform/ports.h"
#include "platform/timer.h"

namespace platform {
namespace {

std::array<std::atomic<InterruptHandler>, 256> vectors{};
std::mutex interruptLock;
thread_local int maskDepth = 0;
std::atomic<uint64_t> endOfInterrupts{0};

}  // namespace

InterruptHandler GetVector(uint8_t number) { return vectors[number].load(std::memory_order_acquire); }

void SetVector(uint8_t number, InterruptHandler handler) { vectors[number].store(handler, std::memory_order_release); }

void CallInterrupt(uint8_t number) {
  if (InterruptHandler handler = GetVector(number)) handler();
}

InterruptGuard::InterruptGuard() {
  if (maskDepth++ > 0) return;
  interruptLock.lock();
  CountDueIdleTicks();
}

InterruptGuard::~InterruptGuard() {
  if (--maskDepth > 0) return;
  bool wake = ShortenIdleStretch();
  interruptLock.unlock();
  if (wake) WakeTimer();
}

bool InterruptsMaskedHere() { return maskDepth > 0; }

void BiosUserTickHandler() {}

void BiosTimerHandler() {
  CallInterrupt(UserTickVector);
  PortOut(0x20, 0x20);
}

namespace {

uint64_t BiosIdleAhead() {
  bool ownHandlers = GetVector(TimerVector) == BiosTimerHandler && GetVector(UserTickVector) == BiosUserTickHandler;
  return ownHandlers ? UINT64_MAX : 0;
}

}  // namespace

IdleTicks BiosIdleTicks() { return {BiosIdleAhead, AcknowledgeInterrupts}; }

void ResetVectors() {
  for (auto& vector : vectors) vector.store(nullptr, std::memory_order_relaxed);
  SetVector(TimerVector, BiosTimerHandler);
  SetVector(UserTickVector, BiosUserTickHandler);
  SetIdleTicks(BiosIdleTicks());
  endOfInterrupts = 0;
}

uint64_t EndOfInterruptCount() { return endOfInterrupts.load(); }

void AcknowledgeInterrupt() { endOfInterrupts.fetch_add(1, std::memory_order_relaxed); }

void AcknowledgeInterrupts(uint64_t count) { endOfInterrupts.fetch_add(count, std::memory_order_relaxed); }

}  // namespace platform
