#pragma once
// The corrected call: after INS has queued the exchange, the letters typed
// into the call field are also collected in CorrectedCall, and each "#" of
// the exchange keys those typed so far, right after the call. The call field
// editor tells the keyer what it does with these routines.
#include <cstdint>

namespace keyer {

// A character stored in the call field ("-" is stored as "/"): collected
// while CorrectedCallCollect is set (a fifth one is dropped); after INS the
// call counts as corrected.
void CollectCorrectedCallCharacter(uint8_t character);
// Backspace in the call field: the last collected letter goes, collecting
// stops, and after INS the call counts as corrected.
void CorrectedCallBackspace();
// Del in the call field: nothing collected any more.
void CorrectedCallDelete();
// Esc in the call field: nothing collected, sending stopped.
void CorrectedCallEscape();
// The entry line was wiped.
void ClearCorrectedCall();

}  // namespace keyer
