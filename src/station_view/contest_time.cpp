/*
 * Converts between the date and time text of a log record and a count of minutes since 1970.
 * ContactMinute reads fixed pairs of digits through Number and leaves the calendar to std::chrono;
 * MinuteText goes the other way.
 */
#include "station_view/contest_time.h"

#include <chrono>
#include <cstdio>
#include <string_view>

namespace station_view {
namespace {

// Signs, blanks and a text that ends too early all give nothing, since each position must hold a
// digit.
std::optional<int> Number(std::string_view text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<int64_t> ContactMinute(const core::QsoRecord& record) {
  std::string_view date = record.Date.View();
  std::string_view utc = record.Utc.View();
  if (date.size() != 6 || utc.size() != 4) return std::nullopt;
  auto day = Number(date, 0, 2), month = Number(date, 2, 2), year = Number(date, 4, 2);
  auto hour = Number(utc, 0, 2), minute = Number(utc, 2, 2);
  if (!day || !month || !year || !hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year(*year > 90 ? 1900 + *year : 2000 + *year),
                                  std::chrono::month(static_cast<unsigned>(*month)),
                                  std::chrono::day(static_cast<unsigned>(*day))};
  // Refuses dates such as 31 February, which the conversion to days would otherwise turn into some
  // other day.
  if (!ymd.ok()) return std::nullopt;
  int64_t days = std::chrono::sys_days(ymd).time_since_epoch().count();
  // 010100 at 0005 is day 10957, so the result is 10957 * 1440 + 5 = 15778085.
  return days * 1440 + *hour * 60 + *minute;
}

std::string MinuteText(int64_t minute) {
  // Integer division rounds towards zero, so negative minutes are shifted first: -1 gives day -1
  // and minute 1439 of it, 1969-12-31 23:59.
  std::chrono::sys_days day{std::chrono::days(minute >= 0 ? minute / 1440 : (minute - 1439) / 1440)};
  std::chrono::year_month_day ymd{day};
  int64_t inDay = minute - day.time_since_epoch().count() * 1440;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(inDay / 60),
                static_cast<int>(inDay % 60));
  return text;
}

}  // namespace station_view
