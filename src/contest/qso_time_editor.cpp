#include "contest/qso_time_editor.h"

#include <string>

#include "contest/clock_texts.h"
#include "contest/field_refusal.h"
#include "core/data/band_log.h"
#include "core/data/qso_record.h"
#include "platform/text_output.h"
#include "screen/edit_field.h"
#include "screen/window_stack.h"

namespace contest {

using screen::EditResult;

//   Time --Enter (stored), Tab, Up, Down--> Date
//   Date --Up, Down--> Time
//   Date --Enter (stored), Esc, Tab--> closed;  Time --Esc--> closed
void EditQsoTime() {
  int index = core::CurrentIndex;
  if (index >= core::NextIndex) return;
  core::QsoRecord& record = core::Record(index);
  std::string time = record.Utc.Str();
  std::string date = record.Date.Str();

  platform::TextBackground(5);
  screen::OpenWindow(35, 10, 62, 13, " " + record.Call.Str() + " ", 0x0A, 0x0B);
  platform::ClrScr();
  platform::GotoXY(2, 1);
  platform::Write("TIME : " + time);
  platform::GotoXY(2, 2);
  platform::Write("DATE : " + date);

  enum class Field { Time, Date, Closed };
  Field field = Field::Time;
  bool changed = false;
  while (field != Field::Closed) {
    if (field == Field::Time) {
      EditResult result = screen::EditField(9, 1, 5, time);
      if (result == EditResult::Esc) {
        field = Field::Closed;
      } else if (result != EditResult::Enter) {
        field = Field::Date;
      } else if (TimeFromText(time)) {
        record.Utc = std::string_view(time).substr(0, 4);
        changed = true;
        field = Field::Date;
      } else {
        RefuseField();
      }
    } else {
      EditResult result = screen::EditField(9, 2, 7, date);
      if (result == EditResult::Up || result == EditResult::Down) {
        field = Field::Time;
      } else if (result != EditResult::Enter) {
        field = Field::Closed;
      } else if (DateFromText(date)) {
        record.Date = std::string_view(date).substr(0, 6);
        changed = true;
        field = Field::Closed;
      } else {
        RefuseField();
      }
    }
  }
  screen::CloseWindow();
  if (changed) core::StoreContact(index);
}

}  // namespace contest
