#include "keyer/keyer_state.h"

#include "keyer/keying_outputs.h"
#include "keyer/macros.h"
#include "keyer/port_selection.h"
#include "keyer/timer_engine.h"
#include "keyer/timing.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"

namespace keyer {

void ResetKeyer() {
  ForgetKeyerTimer();
  // Caps Lock may be on already: PTT starts at receive all the same.
  platform::ClearCapsLockFlag();
  {
    platform::InterruptGuard masked;
    CwSendBuffer = "";
    KeyerVector = FindFreeVector();
    FastTickCount = 0;
    TimerActive = false;
    ElementStep = 0;
    ElementTick = 0;
    SendWaitTicks = 0;
    PttState = 0;
    CapsLockPttOff = false;
    CqLoopOn = false;
    CqLoopPaused = false;
    CqLoopCounter = 0;
    CqLoopDelay = 0;
    ClockTickCount = 0;
    ClockShownSecond = -1;
    TxIndicatorHold = false;
    ActivityCounting = true;
    TickOperatingMode = 1;

    CwSpeed = 22;
    CwAccel = 0;
    DashWeight = 600;
    DotSpaceRatio = 1.0;

    SidetoneOn = true;
    SidetoneHz = 500;
    PortName = "";

    for (auto& message : CwMessages) message = "";
    SerialText = "";
    AbbrevOn = true;
    CorrectedCall = "";
  }
  CorrectedCallCollect = false;
  ClearContactFlags();
  ClearEntryLine();
  SetSpeed(22, KeyboardFlush::No);
  InstallPortIndependentActions();
  InstallNoPortActions();
  ReadPortTables();
}

void SetCwMessage(int k, std::string_view text) {
  if (k < 1 || k > 10) return;
  platform::InterruptGuard masked;
  CwMessages[static_cast<std::size_t>(k)] = text;
}

void SetTxIndicatorHold(bool hold) {
  platform::InterruptGuard masked;
  TxIndicatorHold = hold;
}

void SetActivityCounting(bool counting) {
  platform::InterruptGuard masked;
  ActivityCounting = counting;
}

void ClearContactFlags() {
  ExchangeSent = false;
  CallCorrected = false;
  SendF3AfterLog = false;
}

}  // namespace keyer
