#pragma once
// Inside the band log: the slots behind Record() and what a file held
// beyond the last slot. Only the band log's own files use this.
#include <set>
#include <string>

#include "logbook/qso_record.h"

namespace core::detail {

// Blanks the slots from index to the end (what a loaded file did not fill).
void BlankSlotsFrom(int index);

// The bytes of a band log file behind record MaxLogCapacity, kept as read so
// that saving the log never cuts the file.
std::string& RecordsBeyondCapacity();

// The contacts of the log that could not be stored yet, by index.
std::set<int>& WaitingContacts();

}  // namespace core::detail
