#include "core/entry_commands.h"

#include "core/data/band_log.h"
#include "core/data/band_table.h"
#include "core/data/settings.h"
#include "core/data/totals.h"
#include "core/entry_state.h"
#include "core/main_screen.h"
#include "core/multi_op.h"
#include "keyer/corrected_call.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "station/rig_control.h"

namespace core {

void WipeEntry(int index) {
  keyer::ClearCorrectedCall();
  QsoRecord& record = Record(index);
  if (index == NextIndex) {
    record.Date = "";
    record.Utc = "";
    record.Call = "";
    record.Nrr = "";
    record.Loc = "";
    record.Points = 0;
    record.Rs = DefaultReport[OperatingMode];
    record.Rr = DefaultReport[OperatingMode];
    for (auto [column, width] : {std::pair{2, 4}, {36, 4}, {41, 6}}) {
      platform::GotoXY(column, EntryRow);
      platform::Write(std::string(width, ' '));
    }
    return;
  }
  record.Loc = InvalidLocatorMark;
  record.Points = 0;
  platform::GotoXY(41, EntryRow);
  platform::Write(InvalidLocatorMark);
  platform::GotoXY(53, EntryRow);
  platform::Write(platform::FormatInt(0, 5));
  // The mark is on disk at once, not only at the next completion, and the
  // totals on the screen follow it at once too.
  StoreContact(index);
  RecomputeTotals();
  ShowStatistics();
}

void ChangeMode(int mode) {
  QsoRecord& record = Record(CurrentIndex);
  if (EntryIsNewContact()) {
    OperatingMode = static_cast<uint8_t>(mode);
    std::string_view report = AuroraMode ? AuroraReport[mode] : DefaultReport[mode];
    record.Rs = report;
    record.Rr = report;
    ShowStatistics();
    StationModeChanged();
    station::LoggerChangedMode(mode);
    return;
  }
  record.Mode = ModeText[mode];
  record.Rs = DefaultReport[mode];
  record.Rr = DefaultReport[mode];
}

}  // namespace core
