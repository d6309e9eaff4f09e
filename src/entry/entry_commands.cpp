/*
 * Wipes a contact or changes its mode, on separate paths for the new contact and a logged one. The
 * new contact is reset in memory with nothing stored, while wiping a logged one stores it and then
 * rebuilds the totals.
 */
#include "entry/entry_commands.h"

#include "entry/entry_state.h"
#include "keyer/corrected_call.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/settings.h"
#include "logbook/totals.h"
#include "main_screen/main_screen.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "radio/rig_control.h"
#include "shared_station/multi_op.h"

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
    // Each pair is a start column and a width, matching where DrawEntryLine puts the time, serial
    // received and locator.
    for (auto [column, width] : {std::pair{2, 4}, {36, 4}, {41, 6}}) {
      platform::GotoXY(column, screen::EntryRow);
      platform::Write(std::string(width, ' '));
    }
    return;
  }
  // Call and Mode stay, so duplicate checks still match this contact.
  record.Loc = InvalidLocatorMark;
  record.Points = 0;
  platform::GotoXY(41, screen::EntryRow);
  platform::Write(InvalidLocatorMark);
  platform::GotoXY(53, screen::EntryRow);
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
    // The record's Mode is not set here; DrawEntryLine copies it from OperatingMode.
    OperatingMode = static_cast<uint8_t>(mode);
    std::string_view report = AuroraMode ? AuroraReport[mode] : DefaultReport[mode];
    record.Rs = report;
    record.Rr = report;
    ShowStatistics();
    StationModeChanged();
    radio::LoggerChangedMode(mode);
    return;
  }
  // Changed in memory only; CompleteContact stores the record and rebuilds the totals.
  record.Mode = ModeText[mode];
  record.Rs = DefaultReport[mode];
  record.Rr = DefaultReport[mode];
}

}  // namespace core
