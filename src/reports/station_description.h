#pragma once
// What the printing dialog asks for besides the title: the station as the
// cover page and the report describe it, and the page length of the log.
// Kept in memory until the next printing; foreground only. What the EDI
// files carry of it is kept per band in NAME.LGD (log_details.h).
#include <cstdint>

#include "platform/short_string.h"

namespace reports {

inline platform::ShortString<35> TxDescription;
inline platform::ShortString<4> TxPower;             // watts, as typed
inline platform::ShortString<35> RxDescription;
inline platform::ShortString<35> AntennaDescription;
inline platform::ShortString<4> AntennaAsl;          // metres above sea level, as typed
inline uint8_t LinesPerPage = 30;                    // 30..70

// Start-up values of everything above.
void ResetStationDescription();

}  // namespace reports
