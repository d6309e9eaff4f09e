#include "keyer/keying_outputs.h"

#include "keyer/keyer_state.h"
#include "keyer/morse.h"
#include "keyer/timer_engine.h"
#include "platform/interrupts.h"
#include "platform/ports.h"
#include "platform/speaker.h"

namespace keyer {
namespace {

constexpr uint8_t ComDtr = 0x01;   // key
constexpr uint8_t ComRts = 0x02;   // PTT
constexpr uint8_t ComOut2 = 0x08;
constexpr uint8_t LptStrobe = 0x01;
constexpr uint8_t LptAutoFeed = 0x02;  // PTT, cleared = transmit
constexpr uint8_t LptSelectIn = 0x08;  // key, cleared = down

void SetBits(uint8_t bits) {
  uint16_t port = KeyingRegisterInUse.load(std::memory_order_relaxed);
  platform::PortOut(port, static_cast<uint8_t>(platform::PortIn(port) | bits));
}

void ClearBits(uint8_t bits) {
  uint16_t port = KeyingRegisterInUse.load(std::memory_order_relaxed);
  platform::PortOut(port, static_cast<uint8_t>(platform::PortIn(port) & ~bits));
}

// What AbortSend does on every kind of port.
void AbortCommonPart() {
  platform::NoSound();
  ElementTick.store(0, std::memory_order_relaxed);
  ElementStep.store(0, std::memory_order_relaxed);
  CwSendBuffer.Assign("");
  CqLoopCounter.store(0, std::memory_order_relaxed);
  CqLoopPaused.store(true, std::memory_order_relaxed);
}

// One tick of a dot or a dash: key down (again) with the sidetone; on the
// element's last tick key up and silence.
template <void (*KeyDown)(), void (*KeyUp)()>
void KeyElement(const std::atomic<uint16_t>& limit) {
  KeyDown();
  SoundSidetone();
  if (CountElementTick(limit.load(std::memory_order_relaxed))) {
    KeyUp();
    platform::NoSound();
  }
}

void ComKeyDown() { SetBits(ComDtr); }
void ComKeyUp() { ClearBits(ComDtr); }
void ComPttOn() { SetBits(ComRts); }
void ComPttOff() { ClearBits(ComRts); }
void ComDot() { KeyElement<ComKeyDown, ComKeyUp>(KeyerTiming.DotTicks); }
void ComDash() { KeyElement<ComKeyDown, ComKeyUp>(KeyerTiming.DashTicks); }
void ComAbortSend() {
  ComKeyUp();
  AbortCommonPart();
}

void LptKeyDown() { ClearBits(LptSelectIn); }
void LptKeyUp() { SetBits(LptSelectIn); }
void LptPttOn() { ClearBits(LptAutoFeed); }
void LptPttOff() { SetBits(LptAutoFeed); }
void LptDot() { KeyElement<LptKeyDown, LptKeyUp>(KeyerTiming.DotTicks); }
void LptDash() { KeyElement<LptKeyDown, LptKeyUp>(KeyerTiming.DashTicks); }
void LptAbortSend() {
  SetBits(LptSelectIn | LptStrobe);
  AbortCommonPart();
}

void NoLine() {}
void NoPortDot() { KeyElement<NoLine, NoLine>(KeyerTiming.DotTicks); }
void NoPortDash() { KeyElement<NoLine, NoLine>(KeyerTiming.DashTicks); }

void Install(PortKindInUse kind, uint16_t port, KeyerAction pttOn, KeyerAction pttOff, KeyerAction dash,
             KeyerAction dot, KeyerAction abortSend) {
  platform::InterruptGuard masked;
  SelectedPortKind.store(kind);
  KeyingRegisterInUse.store(port);
  KeyerActions[PttOnAction].store(pttOn);
  KeyerActions[PttOffAction].store(pttOff);
  KeyerActions[DashAction].store(dash);
  KeyerActions[DotAction].store(dot);
  KeyerActions[AbortSendAction].store(abortSend);
}

}  // namespace

void InstallPortIndependentActions() {
  platform::InterruptGuard masked;
  KeyerActions[CharGapAction].store(CharGap);
  KeyerActions[ElementGapAction].store(ElementGap);
  KeyerActions[NextCharAction].store(NextChar);
}

void InstallComActions(uint16_t modemControlRegister) {
  Install(PortKindInUse::Com, modemControlRegister, ComPttOn, ComPttOff, ComDash, ComDot, ComAbortSend);
}

void InstallLptActions(uint16_t controlRegister) {
  Install(PortKindInUse::Lpt, controlRegister, LptPttOn, LptPttOff, LptDash, LptDot, LptAbortSend);
}

void InstallNoPortActions() {
  Install(PortKindInUse::None, 0, NoLine, NoLine, NoPortDash, NoPortDot, AbortCommonPart);
}

void AbortSend() {
  platform::InterruptGuard masked;
  Act(AbortSendAction);
}

void TogglePtt() {
  platform::InterruptGuard masked;
  CapsLockPttOff.store(true);
  PttState.store(PttState.load() == 0 ? 1 : 0);
}

void ReleasePort() {
  platform::InterruptGuard masked;
  switch (SelectedPortKind.load()) {
    case PortKindInUse::Com:
      ClearBits(ComOut2 | ComDtr | ComRts);
      break;
    case PortKindInUse::Lpt:
      SetBits(LptSelectIn | LptAutoFeed);
      ClearBits(LptStrobe);
      break;
    case PortKindInUse::None:
      break;
  }
}

void DropKeyAndPtt() {
  platform::InterruptGuard masked;
  switch (SelectedPortKind.load()) {
    case PortKindInUse::Com:
      ClearBits(ComDtr | ComRts);
      break;
    case PortKindInUse::Lpt:
      SetBits(LptSelectIn | LptAutoFeed | LptStrobe);
      break;
    case PortKindInUse::None:
      break;
  }
}

void SoundSidetone() {
  uint16_t hertz = SidetoneHz.load(std::memory_order_relaxed);
  // 0 Hz is no tone at all.
  if (SidetoneOn.load(std::memory_order_relaxed) && hertz > 0) platform::Sound(hertz);
}

}  // namespace keyer
