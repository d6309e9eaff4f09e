#include "contest/time_check.h"

#include <string>

#include "contest/clock_correction.h"
#include "contest/clock_texts.h"
#include "contest/time_date_window.h"
#include "platform/clock.h"
#include "screen/edit_field.h"

namespace contest {
namespace {

bool SetTimeFrom(std::string_view text) {
  std::optional<TimeOfDay> time = TimeFromText(text);
  return time && platform::SetProgramTime(time->hour, time->minute, 0, 0);
}

bool SetDateFrom(std::string_view text) {
  std::optional<CalendarDate> date = DateFromText(text);
  return date && platform::SetProgramDate(date->year, date->month, date->day);
}

}  // namespace

void ConfirmClock() {
  screen::FieldChanged = false;
  ClockStamp now = ReadClockStamp();
  int64_t correction = platform::ClockOffsetNanoseconds();
  // The time shown is set only when something was typed since the window
  // opened; the date is set whenever Enter takes it.
  EditTimeAndDate(
      {45, 2, " GMT OK? "}, now.Utc, now.Date,
      [](const std::string& time) { return !screen::FieldChanged || SetTimeFrom(time); }, SetDateFrom);
  // A new correction is kept for the next run.
  if (platform::ClockOffsetNanoseconds() != correction) SaveClockCorrection();
}

}  // namespace contest
