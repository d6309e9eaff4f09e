#pragma once
// The date and time texts of the contact stamps, and their reading back.
//
// Both texts come from the program's clock (UTC plus the offset the time
// check sets), the clock the BIOS tick count is derived from. They are not
// worked out of the tick count with its 65535 ticks per hour and 1092 per
// minute: that arithmetic runs ahead of the real time (by up to 12 s late in
// the day) and gives minute 60 and hour 24 in the last ticks of an hour or a
// day, texts that no log may hold. The on-screen clock reads the same
// clock, so a stamp always agrees with the time shown.
#include <optional>
#include <string>
#include <string_view>

namespace contest {

// DDMMYY, e.g. 050301 for the fifth of March of a year ending in 01.
std::string ClockDateText();
// HHMM with leading zeros, e.g. 0003 three minutes past midnight.
std::string ClockTimeText();

// Both texts from one reading of the clock, so that a contact completed at
// midnight never gets the old day's time with the new day's date.
struct ClockStamp {
  std::string Date;  // DDMMYY
  std::string Utc;   // HHMM
};
ClockStamp ReadClockStamp();

// A time typed as HHMM: the first four characters must be digits of a time
// of day (00..23, 00..59); anything after them is not looked at.
struct TimeOfDay {
  int hour = 0, minute = 0;
};
std::optional<TimeOfDay> TimeFromText(std::string_view text);

// A date typed as DDMMYY: the first six characters must be digits of a real
// date. A two-digit year up to 50 is 2000 + year, above 50 it is 1900 + year.
struct CalendarDate {
  int year = 0, month = 0, day = 0;
};
std::optional<CalendarDate> DateFromText(std::string_view text);

}  // namespace contest
