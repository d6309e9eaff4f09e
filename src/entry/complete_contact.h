#pragma once
#include "logbook/qso_record.h"

namespace core {

// What the entry loop does after a contact was completed (or was not).
enum class Completion { Stored, NeedsSerial, NotStored };

// Every field the contest's exchange holds is filled in: the call, the
// reports, the serial received (unless the rules exchange none) and the
// locator.
bool IsReadyToComplete(const QsoRecord& record);

// Completes record CurrentIndex: number, points, time stamp (new contacts),
// database update, totals, the record stored at once, the message after
// logging, and the entry line moved on.
Completion CompleteContact();

}  // namespace core
