#pragma once
// Interrupt vectors and the interrupt lock.
//
// The timer thread runs the handler on vector 08h with the interrupt lock
// held, one tick at a time. What must be indivisible with respect to the
// timer the foreground does inside an InterruptGuard (its cli / sti). A
// guard taken on the thread that already holds the lock (a handler calling
// foreground code) just nests.
//
// The guard is also where a sleeping timer learns of work: taking the lock
// counts the idle ticks whose time has come (so what is read is exact), and
// letting it go wakes the timer when what was changed ends its idle stretch
// sooner. State that the ticks read is therefore changed under the guard.
#include <cstdint>

namespace platform {

using InterruptHandler = void (*)();

InterruptHandler GetVector(uint8_t number);
void SetVector(uint8_t number, InterruptHandler handler);
// A software interrupt: runs the handler of the vector (nothing when empty).
void CallInterrupt(uint8_t number);

class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
};
bool InterruptsMaskedHere();

inline constexpr uint8_t TimerVector = 0x08;
inline constexpr uint8_t UserTickVector = 0x1C;

// Every vector empty except 08h (the BIOS timer handler: passes the tick to
// 1Ch and acknowledges the interrupt controller) and 1Ch (returns at once),
// with the BIOS's idle ticks installed.
void ResetVectors();
// The BIOS handler on 08h, for code that wants to call it by name.
void BiosTimerHandler();
void BiosUserTickHandler();

// While 08h and 1Ch hold the BIOS's own handlers, every tick is idle: it
// only acknowledges the interrupt controller.
struct IdleTicks;
IdleTicks BiosIdleTicks();

// The interrupt controller: an end of interrupt is 20h written to port 20h.
uint64_t EndOfInterruptCount();
void AcknowledgeInterrupt();
// As many ends of interrupt as idle ticks counted at once.
void AcknowledgeInterrupts(uint64_t count);

}  // namespace platform
