#pragma once
// The ten CW messages on the function keys. F1 is the CQ text of the CQ
// loop, F3 goes after a contact logged with "+", F9 is the duplicate
// notice, F10 the exchange that INS queues. Texts are queued as they stand;
// their macros are expanded when the keyer reaches them.
#include <cstdint>

#include "logbook/qso_record.h"

namespace keyer {

// F1..F10 and INS (their scan codes) from the field editors. Nothing is queued on SSB. The
// serial number of the entry line is prepared first (at least 3 digits).
//   F1      the CQ text and the end-of-CQ marker; resumes a held CQ loop
//   F2..F10 the message and one space
//   INS     the exchange (F10), or F9 for a duplicate; starts collecting
//           the letters typed into the call from now on
void SendMessage(uint8_t keyCode);

// The call just entered is a duplicate: whatever is being keyed is cut off
// and two spaces and F9 go instead. When nothing is keyed, nothing happens
// (INS will queue F9).
void SendDupeNotice();

// After a contact ended with "+" was stored, in CW: the call again if it was
// corrected after INS, then F3.
void QueueAfterLogging(const core::QsoRecord& logged);

}  // namespace keyer
