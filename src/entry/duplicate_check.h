#pragma once
// The checks of a call against the log, shown in the information area
// below the log window.
#include <string_view>

namespace core {

// Compares the call with the contacts before the entry line: duplicates
// (same call compare key) in light red, partial matches (the call inside a
// logged call, until a duplicate was found) in white. A duplicate cuts off
// what is being keyed and queues F9 (not on a restart), paints the call red
// with blocks behind it and sounds the rising tones. An empty call only
// clears the area.
bool CheckDuplicate(std::string_view call);
// Whether the call is a duplicate of one of the contacts 1..index-1, as
// CheckDuplicate finds it, without showing anything.
bool IsDuplicateOfEarlier(std::string_view call, int index);
// Marks, under each band, whether the call is in that band's log file.
void CheckCallOnBands(std::string_view call);
// The logged calls containing the typed call / whose locator begins with
// the typed locator, up to four columns of seven.
void InstantCallCheck(std::string_view typed);
void InstantLocCheck(std::string_view typed);

}  // namespace core
