#include "contest/clock_texts.h"

#include <chrono>

#include "platform/clock.h"

namespace contest {
namespace {

std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// The number of the digits text[from] and text[from + 1]; empty when either
// is missing or no digit.
std::optional<int> TwoDigitNumber(std::string_view text, std::size_t from) {
  if (text.size() < from + 2) return std::nullopt;
  char tens = text[from], ones = text[from + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return std::nullopt;
  return (tens - '0') * 10 + (ones - '0');
}

ClockStamp StampOf(const platform::DateTime& now) {
  return {TwoDigits(now.day) + TwoDigits(now.month) + TwoDigits(now.year % 100),
          TwoDigits(now.hour) + TwoDigits(now.minute)};
}

}  // namespace

std::string ClockDateText() { return ReadClockStamp().Date; }

std::string ClockTimeText() { return ReadClockStamp().Utc; }

ClockStamp ReadClockStamp() { return StampOf(platform::ProgramDateTime()); }

std::optional<TimeOfDay> TimeFromText(std::string_view text) {
  std::optional<int> hour = TwoDigitNumber(text, 0);
  std::optional<int> minute = TwoDigitNumber(text, 2);
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return TimeOfDay{*hour, *minute};
}

std::optional<CalendarDate> DateFromText(std::string_view text) {
  std::optional<int> day = TwoDigitNumber(text, 0);
  std::optional<int> month = TwoDigitNumber(text, 2);
  std::optional<int> year = TwoDigitNumber(text, 4);
  if (!day || !month || !year) return std::nullopt;
  int fullYear = *year <= 50 ? 2000 + *year : 1900 + *year;
  std::chrono::year_month_day date{std::chrono::year{fullYear}, std::chrono::month{static_cast<unsigned>(*month)},
                                   std::chrono::day{static_cast<unsigned>(*day)}};
  if (!date.ok()) return std::nullopt;
  return CalendarDate{fullYear, *month, *day};
}

}  // namespace contest
