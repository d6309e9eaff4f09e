#include "entry/complete_contact.h"

#include "contest/clock_texts.h"
#include "entry/entry_state.h"
#include "entry/rules_display.h"
#include "keyer/keyer_state.h"
#include "keyer/messages.h"
#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "logbook/settings.h"
#include "logbook/totals.h"
#include "main_screen/main_screen.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "radio/rig_control.h"
#include "refdata/call_loc_database.h"
#include "rules/chosen_rules.h"
#include "screen/status_message.h"

namespace core {
namespace {

void WriteAt(int column, std::string_view text) {
  platform::GotoXY(column, screen::EntryRow);
  platform::Write(text);
}

}  // namespace

bool IsReadyToComplete(const QsoRecord& record) {
  if (rules::Current().ExchangeSerial) return IsComplete(record);
  return !record.Call.Empty() && !record.Rs.Empty() && !record.Rr.Empty() && !record.Loc.Empty();
}

Completion CompleteContact() {
  int index = CurrentIndex;
  bool isNew = EntryIsNewContact();
  if (isNew && !LogHasRoom()) {
    // Nothing is lost: the entry line keeps what was typed.
    screen::ShowStatusMessage(20, "LOG FULL - QSO NOT STORED");
    return Completion::NotStored;
  }
  if (isNew) MakeRoomFor(index);
  QsoRecord& record = Record(index);
  record.Nr = platform::FormatInt(index, 4);
  std::string loc = record.Loc.Str();
  if (!locator::LocatorIsInvalid(loc, InvalidLocatorMark)) {
    int16_t distance = 0;
    // A contact without a call (erased on a logged line) is no station and
    // scores nothing, as one marked invalid.
    if (!EntryIsDupe && !record.Call.Empty() && !loc.empty() && loc != InvalidLocatorMark) {
      locator::LocatorToPosition(loc, locator::PartnerLongitude, locator::PartnerLatitude);
      locator::ComputeQrb(locator::OwnLatitude, locator::PartnerLatitude, locator::OwnLongitude,
                          locator::PartnerLongitude, distance, locator::LastAzimuth);
    }
    record.Points = distance;
    WriteAt(53, platform::FormatInt(record.Points, 5));
  }
  if (isNew) {
    // One reading of the clock for both, so that a contact at midnight
    // never gets one day's time with the other day's date.
    contest::ClockStamp stamp = contest::ReadClockStamp();
    record.Utc = stamp.Utc;
    record.Date = stamp.Date;
  }
  if (record.Call.Empty()) return Completion::NotStored;
  // A contest whose exchange has no serial number needs none.
  if (record.Nrr.Empty() && rules::Current().ExchangeSerial) return Completion::NeedsSerial;

  WriteAt(49, record.Mode.View());
  WriteAt(53, platform::FormatInt(record.Points, 5));
  WriteAt(2, record.Utc.View());
  if (DatabaseMode == DatabaseAu && !loc.empty() && loc != InvalidLocatorMark) refdata::UpdateDatabase(record);
  if (isNew) {
    AddToTotals(record, OperatingMode);
  } else {
    if (EntryIsDupe) record.Points = 0;
    RecomputeTotals();
  }
  platform::WriteLn();
  StoreContact(index);
  if (isNew) radio::KeepContactFrequency(CurrentBand, index);
  keyer::QueueAfterLogging(record);
  CurrentIndex = static_cast<uint16_t>(index + 1);
  if (CurrentIndex > NextIndex) NextIndex = CurrentIndex;
  ShowStatistics();
  screen::EntryRow = screen::EntryRow >= 7 ? 8 : screen::EntryRow + 1;
  ShowRulesOfCompletedContact(index, screen::EntryRow - 1);  // the row the contact moved to
  keyer::ClearContactFlags();
  EntryIsDupe = false;
  return Completion::Stored;
}

}  // namespace core
