#pragma once
// Inside the band log: the slots behind Record() and what a file held
// beyond the last slot. Only the band log's own files use this.
#include <string>
#include <vector>

#include "core/data/qso_record.h"

namespace core::detail {

// The slots themselves (slot i is record i), to be set aside and put back
// whole.
std::vector<QsoRecord>& Slots();

// Makes records 1..contacts (and the blank one behind them) slots of the
// log: the capacity grows to contacts, never beyond MaxLogCapacity, and
// never shrinks.
void GrowLog(int contacts);

// Blanks the slots from index to the end (what a loaded file did not fill).
void BlankSlotsFrom(int index);

// The bytes of a band log file behind record MaxLogCapacity, kept as read so
// that saving the log never cuts the file.
std::string& RecordsBeyondCapacity();

}  // namespace core::detail
