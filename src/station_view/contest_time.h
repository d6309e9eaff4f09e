#pragma once
// A contact's time stamp (DDMMYY and HHMM, UTC) as minutes since 1970, for
// the rates; two-digit years above 90 are 19YY, the others 20YY.
#include <cstdint>
#include <optional>
#include <string>

#include "logbook/qso_record.h"

namespace station_view {

// Nothing for a date or time that is not digits or not a real moment.
std::optional<int64_t> ContactMinute(const core::QsoRecord& record);
// "2026-12-22 12:05" for a minute since 1970.
std::string MinuteText(int64_t minute);

}  // namespace station_view
