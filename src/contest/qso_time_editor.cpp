#include "contest/qso_time_editor.h"

#include <string>

#include "contest/clock_texts.h"
#include "contest/time_date_window.h"
#include "logbook/band_log.h"
#include "logbook/qso_record.h"

namespace contest {

void EditQsoTime() {
  int index = core::CurrentIndex;
  if (index >= core::NextIndex) return;
  core::QsoRecord& record = core::Record(index);
  bool changed = false;
  EditTimeAndDate(
      {35, 5, " " + record.Call.Str() + " "}, record.Utc.Str(), record.Date.Str(),
      [&](const std::string& time) {
        if (!TimeFromText(time)) return false;
        record.Utc = std::string_view(time).substr(0, 4);
        changed = true;
        return true;
      },
      [&](const std::string& date) {
        if (!DateFromText(date)) return false;
        record.Date = std::string_view(date).substr(0, 6);
        changed = true;
        return true;
      });
  if (changed) core::StoreContact(index);
}

}  // namespace contest
