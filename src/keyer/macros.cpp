#include "keyer/macros.h"

#include "keyer/keyer_state.h"
#include "keyer/send_buffer.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"

namespace keyer {

void PublishEntryLine() {
  const core::QsoRecord& record = core::Record(core::CurrentIndex);
  {
    platform::InterruptGuard masked;
    EntryLine.Call = record.Call.View();
    EntryLine.Rs = record.Rs.View();
    EntryLine.OwnCall = core::OwnCall.View();
    EntryLine.OwnLocator = core::OwnLocator.View();
    TickOperatingMode.store(core::OperatingMode);
  }
  // Caps Lock drives PTT only on SSB, and only until "#" or "<" took it over.
  platform::SetCapsLockWanted(core::OperatingMode == 1 && !CapsLockPttOff.load());
}

void ClearEntryLine() {
  platform::InterruptGuard masked;
  EntryLine = MacroSnapshot{};
}

platform::ShortString<6> CutNumbers(std::string_view text) {
  platform::ShortString<6> cut = text;
  if (AbbrevOn.load(std::memory_order_relaxed)) {
    for (std::size_t i = 0; i < cut.Size(); ++i) {
      if (cut.chars[i] == '9') cut.chars[i] = 'N';
      if (cut.chars[i] == '0') cut.chars[i] = 'T';
    }
  }
  return cut;
}

void ExpandMacro() {
  char code = CwSendBuffer.Size() >= 2 ? CwSendBuffer.chars[1] : '\0';
  DeleteFront(CwSendBuffer, 2);
  switch (code) {
    case '1':
      PrependCut(CwSendBuffer, EntryLine.Call.View());
      break;
    case '2':
      PrependCut(CwSendBuffer, CutNumbers(EntryLine.Rs.View()).View());
      break;
    case '3':
      PrependCut(CwSendBuffer, CutNumbers(SerialText.View()).View());
      break;
    case '4':
      PrependCut(CwSendBuffer, EntryLine.OwnLocator.View());
      break;
    case '5':
      PrependCut(CwSendBuffer, EntryLine.OwnCall.View());
      break;
    default:
      break;
  }
}

void InsertCorrectedCall() {
  DeleteFront(CwSendBuffer, 1);
  PrependCut(CwSendBuffer, CorrectedCall.View());
  CorrectedCall = "";
}

}  // namespace keyer
