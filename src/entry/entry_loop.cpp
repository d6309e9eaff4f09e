// The entry loop: the entry line is always record CurrentIndex on row
// screen::EntryRow, fetched anew at every step since hot keys move it or replace
// the log.
//
//   Redraw -> Call -> Rs -> Rr -> Nrr -> Loc -> complete -> Redraw
//     each field goes on, back (Tab) or jumps (Space) by its editor's result;
//     Enter completes a new contact as soon as every field is filled.
#include <string>

#include "commands/command.h"
#include "commands/core_commands.h"
#include "entry/complete_contact.h"
#include "entry/contact_visit.h"
#include "entry/duplicate_check.h"
#include "entry/entry_loop.h"
#include "entry/entry_state.h"
#include "entry/field_editors.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/settings.h"
#include "platform/dos_files.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "refdata/call_loc_database.h"
#include "screen/text_helpers.h"

namespace core {
namespace {

enum class Place { Redraw, Call, Rs, Rr, Nrr, Loc, Complete };

void WriteAt(int column, std::string_view text) {
  platform::GotoXY(column, screen::EntryRow);
  platform::Write(text);
}

QsoRecord& Entry() { return Record(CurrentIndex); }

void DrawEntryLine() {
  QsoRecord& record = Entry();
  if (EntryIsNewContact()) {
    record.Mode = ModeText[OperatingMode];
    std::string_view report = AuroraMode ? AuroraReport[OperatingMode] : DefaultReport[OperatingMode];
    record.Rs = report;
    record.Rr = report;
  }
  WriteAt(2, record.Utc.Str() + " ");
  WriteAt(49, record.Mode.Str() + " ");
  WriteAt(23, record.Rs.View());
  WriteAt(32, record.Rr.View());
  // Blanked to their widths, so nothing of what the row showed before stays.
  WriteAt(36, screen::Padded(record.Nrr.View(), 4));
  WriteAt(41, screen::Padded(record.Loc.View(), 6));
  WriteAt(26, SerialSentText(record) + " ");
  WriteAt(53, platform::FormatInt(record.Points, 5));
}

// A command typed over a logged contact's call must not erase that call:
// it comes back from the band log file.
void RestoreLoggedCall() {
  if (EntryIsNewContact()) {
    Entry().Call = "";
    return;
  }
  std::string name = BandLogFileName(CurrentBand);
  QsoRecord stored{};
  bool found = false;
  if (platform::FileExists(name)) {
    auto file = platform::RecordFile::Open(name);
    file.Seek(static_cast<uint64_t>(CurrentIndex - 1) * sizeof(QsoRecord));
    found = file.Read(&stored, sizeof stored) == sizeof stored;
    file.Close();
  }
  Entry().Call = found ? stored.Call.View() : std::string_view();
}

// After the call field: commands, the duplicate check, the database lookup.
Place AfterCallField() {
  uint8_t fieldResult = FieldResult;
  std::string call = Entry().Call.Str();
  if (call.empty() && fieldResult <= result::Space) {
    return fieldResult == result::Enter ? Place::Rs : fieldResult == result::Tab ? Place::Rr : Place::Loc;
  }
  WriteAt(8, call);
  if (fieldResult == result::Quit) {
    commands::QuitConfirmation();
    return Place::Redraw;
  }
  if (fieldResult > result::Space && fieldResult != result::Restart) return Place::Redraw;

  if (commands::IsCommand(call)) {
    // The call field is cleared (a logged call put back) before the command
    // runs, since a command may end the program and save the log.
    RestoreLoggedCall();
    PartialCheckRequested = false;
    (void)commands::RunCommand(call);
    return Place::Redraw;
  }
  WriteAt(49, Entry().Mode.View());
  bool isNew = EntryIsNewContact();
  if (isNew) Entry().Mode = ModeText[OperatingMode];
  // The duplicate check and the lookup run before a contact completed from
  // the call field, so that a duplicate scores 0 and AU mode adds no entry twice.
  EntryIsDupe = CheckDuplicate(Entry().Call.View());
  if (!EntryIsDupe && (DatabaseMode == DatabaseAu || DatabaseMode == DatabaseOn) && !Entry().Call.Empty()) {
    refdata::LookupCall(Entry().Call.View(), PartialCheckRequested);
  }
  PartialCheckRequested = false;
  WriteAt(41, Entry().Loc.Empty() ? std::string(6, ' ') : Entry().Loc.Str());
  if (EntryIsDupe) {
    Entry().Points = 0;
    WriteAt(53, platform::FormatInt(0, 5));
  }
  if (isNew && fieldResult == result::Enter && IsReadyToComplete(Entry())) return Place::Complete;
  switch (fieldResult) {
    case result::Enter: return Place::Rs;
    case result::Tab: return Place::Rr;
    case result::Space: return Place::Nrr;
    default: return Place::Redraw;
  }
}

bool CompletesHere() { return EntryIsNewContact() && IsReadyToComplete(Entry()); }

Place AfterReportSent() {
  WriteAt(23, Entry().Rs.View());
  switch (FieldResult) {
    case result::Enter: return CompletesHere() ? Place::Complete : Place::Rr;
    case result::Tab:
    case result::Wiped: return Place::Redraw;
    case result::Quit: commands::QuitConfirmation(); return Place::Rs;
    default: return Place::Rs;
  }
}

Place AfterReportReceived() {
  WriteAt(32, Entry().Rr.Str() + " ");
  switch (FieldResult) {
    case result::Enter: return CompletesHere() ? Place::Complete : Place::Nrr;
    case result::Tab: return Place::Rs;
    case result::Space: return Place::Nrr;
    case result::Redisplay:
    case result::KeyerKey: return Place::Rr;
    case result::Wiped: return Place::Redraw;
    case result::Quit: commands::QuitConfirmation(); return Place::Rr;
    default: return Place::Nrr;
  }
}

Place AfterSerial() {
  std::string serial = Entry().Nrr.Str();
  if (!serial.empty() && serial.size() < 3) {
    serial.insert(0, 3 - serial.size(), '0');
    Entry().Nrr = serial;
  }
  WriteAt(36, Entry().Nrr.View());
  switch (FieldResult) {
    case result::Enter: return CompletesHere() ? Place::Complete : Place::Loc;
    case result::Tab: return Place::Rr;
    case result::Space: return Place::Loc;
    case result::Wiped: return Place::Redraw;
    case result::Quit: commands::QuitConfirmation(); return Place::Nrr;
    default: return Place::Nrr;
  }
}

Place AfterLocator() {
  if (!Entry().Loc.Empty()) WriteAt(41, Entry().Loc.View());
  if (Entry().Call.Empty()) return Place::Redraw;
  switch (FieldResult) {
    case result::Enter: return Place::Complete;
    case result::Tab: return Place::Nrr;
    case result::Space:
    case result::Wiped: return Place::Redraw;
    case result::NextDatabaseLocator:
      if (refdata::NextDbLocator()) WriteAt(41, Entry().Loc.View());
      return Place::Loc;
    case result::Quit: commands::QuitConfirmation(); return Place::Loc;
    default: return Place::Loc;
  }
}

// A field editor, with the visit of the contact on the entry line around
// it: the editor's keys may move the entry line away from it.
void Edit(void (*editor)()) {
  NoteEntryLine();
  editor();
  SettleLeftContact();
}

}  // namespace

void EntryLoop() {
  Place place = Place::Redraw;
  for (;;) {
    switch (place) {
      case Place::Redraw:
        DrawEntryLine();
        place = Place::Call;
        break;
      case Place::Call:
        Edit(EditCallField);
        place = AfterCallField();
        break;
      case Place::Rs:
        Edit(EditReportSentField);
        place = AfterReportSent();
        break;
      case Place::Rr:
        Edit(EditReportReceivedField);
        place = AfterReportReceived();
        break;
      case Place::Nrr:
        Edit(EditSerialField);
        place = AfterSerial();
        break;
      case Place::Loc:
        Edit(EditLocField);
        place = AfterLocator();
        break;
      case Place::Complete:
        place = CompleteContact() == Completion::NeedsSerial ? Place::Nrr : Place::Redraw;
        break;
    }
  }
}

}  // namespace core
