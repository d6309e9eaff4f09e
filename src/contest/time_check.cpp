#include "contest/time_check.h"

#include <string>

#include "contest/clock_texts.h"
#include "contest/field_refusal.h"
#include "platform/clock.h"
#include "platform/text_output.h"
#include "screen/edit_field.h"
#include "screen/window_stack.h"

namespace contest {
namespace {

using screen::EditResult;

bool SetTimeFrom(std::string_view text) {
  std::optional<TimeOfDay> time = TimeFromText(text);
  return time && platform::SetProgramTime(time->hour, time->minute, 0, 0);
}

bool SetDateFrom(std::string_view text) {
  std::optional<CalendarDate> date = DateFromText(text);
  return date && platform::SetProgramDate(date->year, date->month, date->day);
}

}  // namespace

//   Time --Enter (set when typed), Tab, Up, Down--> Date
//   Date --Up, Down--> Time
//   Date --Enter (set), Esc, Tab--> closed;  Time --Esc--> closed
void ConfirmClock() {
  screen::FieldChanged = false;
  ClockStamp now = ReadClockStamp();
  std::string time = now.Utc;
  std::string date = now.Date;

  platform::TextBackground(2);
  screen::OpenWindow(45, 10, 72, 13, " GMT OK? ", 0x0A, 0x0B);
  platform::ClrScr();
  platform::GotoXY(2, 1);
  platform::Write("TIME : " + time);
  platform::GotoXY(2, 2);
  platform::Write("DATE : " + date);

  enum class Field { Time, Date, Closed };
  Field field = Field::Time;
  while (field != Field::Closed) {
    if (field == Field::Time) {
      EditResult result = screen::EditField(9, 1, 5, time);
      if (result == EditResult::Esc) {
        field = Field::Closed;
      } else if (result == EditResult::Enter && screen::FieldChanged && !SetTimeFrom(time)) {
        RefuseField();
      } else {
        field = Field::Date;
      }
    } else {
      EditResult result = screen::EditField(9, 2, 7, date);
      if (result == EditResult::Up || result == EditResult::Down) {
        field = Field::Time;
      } else if (result == EditResult::Enter && !SetDateFrom(date)) {
        RefuseField();
      } else {
        field = Field::Closed;
      }
    }
  }
  screen::CloseWindow();
}

}  // namespace contest
