/*
 * Turns the non-editing keys of the entry line into actions by looking them up in a constant table
 * of key, fields and function. The field editors pass in a character or scan code, and the first
 * row that holds it and applies to the field is run. Actions return nothing and answer through
 * shared state: FieldResult tells the editing loop whether to end, and CurrentIndex, the record's
 * text, the band or the mode may have changed by then. An action that leaves FieldResult alone
 * does not by itself end the loop.
 */
#include "entry/hot_keys.h"

#include "commands/setup_files.h"
#include "contest/qso_time_editor.h"
#include "contest/time_check.h"
#include "entry/band_switch.h"
#include "entry/duplicate_check.h"
#include "entry/entry_commands.h"
#include "entry/entry_state.h"
#include "entry/log_browsing.h"
#include "entry/log_search.h"
#include "entry/net_picks.h"
#include "entry/rig_following.h"
#include "keyer/adjust_keyer.h"
#include "keyer/corrected_call.h"
#include "keyer/edit_message.h"
#include "keyer/keyboard_cw.h"
#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/messages.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/settings.h"
#include "main_screen/main_screen.h"
#include "platform/key_codes.h"
#include "platform/text_output.h"
#include "radio/rig_control.h"
#include "refdata/call_loc_database.h"
#include "refdata/country_table.h"
#include "refdata/notebook.h"
#include "refdata/search_database.h"
#include "screen/direct_output.h"
#include "screen/failure_notice.h"
#include "screen/help_pages.h"
#include "screen/main_layout.h"
#include "screen/speaker_and_keys.h"
#include "screen/status_message.h"

namespace core {
namespace {

namespace ascii = platform::ascii;
namespace scan = platform::scan;
using enum HotKeyFields;

// Called after the help pages, the time editor and the screen saver, so that later output goes to
// the log window again, with the cursor at column 8, where the call field starts.
void RestoreEntryColours() {
  screen::MakeLogWindowCurrent();
  platform::GotoXY(8, screen::EntryRow);
}

// FieldResult is not touched, so Esc stops keying without leaving the field. The call field has
// its own stop routine because the corrected call is collected while that field is typed in.
void Escape(FieldKind kind, uint8_t) {
  if (kind == FieldKind::Call) {
    keyer::CorrectedCallEscape();
  } else {
    keyer::AbortSend();
  }
}

// "+" at the end of the locator: the contact is logged, then F3 is sent.
void LogAndSendF3(FieldKind, uint8_t) {
  screen::BiosWait(50);
  // The flag only asks for F3. The contact is not logged here: the Enter result ends the locator
  // editor, and its caller carries on from there.
  keyer::SendF3AfterLog = true;
  FieldResult = result::Enter;
}

void SaveDefaultSetup(FieldKind, uint8_t) {
  // The cursor position is kept and put back because the status message is written elsewhere on
  // the screen while the call editor goes on running.
  int column = platform::WhereX();
  int row = platform::WhereY();
  if (screen::RunFileJob("Not saved", commands::SaveDefaultSetup)) {
    screen::ShowStatusMessage(19, " Start setup saved -> DEFAULT.SET ");
  }
  platform::GotoXY(column, row);
}

void DeleteLastDatabaseEntry(FieldKind, uint8_t) {
  if (DatabaseMode != DatabaseAu) return;
  // The count before and after shows whether an entry really went. The statistics are drawn again
  // only if it did, but the field is redisplayed either way.
  uint16_t entriesBefore = refdata::DbCount;
  refdata::DeleteLastEntry();
  if (refdata::DbCount != entriesBefore) ShowStatistics();  // DB SIZE
  FieldResult = result::Redisplay;
}

// F1..F10: in the call field a new SSB entry turns CW first.
void SendMessageKey(FieldKind kind, uint8_t scanCode) {
  // Outside the call field the message is queued with no change of mode, and the result differs,
  // so the caller can tell the two cases apart.
  if (kind != FieldKind::Call) {
    keyer::SendMessage(scanCode);
    FieldResult = result::MessageQueued;
    return;
  }
  // The mode has to change before the message is handed over, so that a new entry is already in CW
  // when keying starts. A logged contact keeps its mode.
  if (EntryIsNewContact() && OperatingMode != ModeCw) ChangeMode(ModeCw);
  keyer::SendMessage(scanCode);
  FieldResult = result::Redisplay;
}

// Ins: from the call field the exchange, after the duplicate check.
void SendExchange(FieldKind kind, uint8_t scanCode) {
  if (kind == FieldKind::Call) {
    // Must be read before the duplicate check, because the check itself cuts off the keying and
    // queues a message. Read afterwards, it would no longer tell what was being sent when Ins was
    // pressed.
    bool sending = !keyer::SendBufferEmpty();
    EntryIsDupe = CheckDuplicate(Record(CurrentIndex).Call.View());
    // The duplicate notice has already cut off what was being keyed and
    // queued F9; the exchange would send F9 a second time.
    if (EntryIsDupe && sending) {
      FieldResult = result::Redisplay;
      return;
    }
  }
  // Reached from the other fields, for a call that is no duplicate, and for a duplicate found
  // while nothing was being sent. The Ins scan code itself selects the message.
  SendMessageKey(kind, scanCode);
}

void AdjustKeyer(FieldKind kind, uint8_t scanCode) {
  keyer::AdjustKeyer(scanCode, true);
  // In the call field the result stays as it was, so the operator can go on typing the call while
  // changing the keyer.
  if (kind != FieldKind::Call) FieldResult = result::KeyerKey;
}

void LineUpKey(FieldKind, uint8_t) {
  // LineUp does not check its bounds. This test keeps CurrentIndex from falling to 0.
  if (CurrentIndex <= 1) return;
  LineUp();
  FieldResult = result::Redisplay;
}

// In the locator of a new contact Down gives the database's next locator.
void LineDownKey(FieldKind kind, uint8_t) {
  // On a new contact CurrentIndex normally has no line below it to move to, so Down is free for
  // another use there. In the other fields it moves down only while CurrentIndex is below
  // NextIndex.
  if (kind == FieldKind::Locator && EntryIsNewContact()) {
    FieldResult = result::NextDatabaseLocator;
  } else if (CurrentIndex < NextIndex) {
    LineDown();
    FieldResult = result::Redisplay;
  }
}

// The call and locator fields are entered again after paging.
uint8_t PagedResult(FieldKind kind) {
  return kind == FieldKind::Call || kind == FieldKind::Locator ? result::PagedOrModeChanged : result::Redisplay;
}

void PageUpKey(FieldKind kind, uint8_t) {
  // With nothing above, the key is still consumed but FieldResult is left alone, so the field is
  // not drawn again. The other moving keys do the same at their end of the log.
  if (CurrentIndex <= 1) return;
  PageUp();
  FieldResult = PagedResult(kind);
}

void PageDownKey(FieldKind kind, uint8_t) {
  if (CurrentIndex >= NextIndex) return;
  PageDown();
  FieldResult = PagedResult(kind);
}

void ScrollToStartKey(FieldKind, uint8_t) {
  if (CurrentIndex <= 1) return;
  ScrollToStart();
  FieldResult = result::Redisplay;
}

void ScrollToEndKey(FieldKind, uint8_t) {
  if (CurrentIndex >= NextIndex) return;
  ScrollToEnd();
  FieldResult = result::Redisplay;
}

// A logged contact is wiped only from its call field.
void Wipe(FieldKind kind, uint8_t) {
  // From the other fields the key works only on a new contact, so a logged one cannot be lost
  // while its report or locator is being edited.
  if (kind != FieldKind::Call && !EntryIsNewContact()) return;
  WipeEntry(CurrentIndex);
  FieldResult = result::Wiped;
}

void ToggleInsertMode(FieldKind, uint8_t) {
  // The cursor shape is set again right after the switch because it follows the insert mode. The
  // editors read the same flag when a character is typed, so the change holds for the next key.
  InsertMode = !InsertMode;
  RestoreEntryCursorShape();
}

void KeyboardCw(FieldKind, uint8_t) {
  keyer::KeyboardCw(InsertMode);
  FieldResult = result::KeyerKey;
}

// A note copied into the new contact shows on its line at once, whichever
// field is entered next.
void Notebook(FieldKind, uint8_t) {
  if (refdata::OpenNotebook() == refdata::NotebookExit::CopiedToLog && EntryIsNewContact()) {
    // These are copies, so the blanks added to fill the 14 and 6 columns never get into the
    // record.
    std::string copiedCall = Record(CurrentIndex).Call.Str(), copiedLoc = Record(CurrentIndex).Loc.Str();
    screen::WriteAt(8, screen::EntryRow, copiedCall.append(14 - copiedCall.size(), ' '));
    screen::WriteAt(41, screen::EntryRow, copiedLoc.append(6 - copiedLoc.size(), ' '));
  }
  FieldResult = result::Redisplay;
}

void EditMessage(FieldKind, uint8_t scanCode) {
  keyer::EditMessage(scanCode);
  FieldResult = result::Redisplay;
}

void SwitchBandKey(FieldKind, uint8_t scanCode) {
  // Relies on Alt1 to Alt8 having consecutive scan codes: Alt1 gives 0 + 1 = band 1, Alt4 gives 3
  // + 1 = band 4.
  int band = scanCode - scan::Alt1 + 1;
  // Taken before SwitchBand changes CurrentBand, since the rig control is told both the new band
  // and the one just left.
  int before = CurrentBand;
  SwitchBand(band);
  radio::LoggerChangedBand(band, before);
  FieldResult = result::Restart;
}

void ChangeModeKey(FieldKind, uint8_t scanCode) {
  // The table binds just AltF3 and AltF4 to this action, so anything other than AltF3 means CW.
  ChangeMode(scanCode == scan::AltF3 ? ModeSsb : ModeCw);
  FieldResult = result::PagedOrModeChanged;
}

void SearchDatabase(FieldKind, uint8_t) {
  // The cursor restorer is handed over as a callback. FieldResult stays untouched, so the call
  // editor continues after the search.
  if (DatabaseMode == DatabaseAu || DatabaseMode == DatabaseOn) refdata::SearchDatabase(RestoreEntryCursorShape);
}

void EditContactTime(FieldKind, uint8_t) {
  // The blank record at NextIndex has no logged time to edit, so the key acts on logged contacts
  // only.
  if (CurrentIndex >= NextIndex) return;
  contest::EditQsoTime();
  RestoreEntryColours();
  FieldResult = result::Redisplay;
}

void Help(FieldKind, uint8_t) {
  // The hold spans the whole time the help pages are up and must be released again before
  // returning to the entry line.
  keyer::SetTxIndicatorHold(true);
  screen::ShowHelp();
  keyer::SetTxIndicatorHold(false);
  RestoreEntryColours();
  FieldResult = result::MessageQueued;
}

// With a call typed, the entry loop lists the partial matches.
void PartialCheck(FieldKind, uint8_t) {
  PartialCheckRequested = true;
  FieldResult = result::Restart;
}

// A window or a move of the entry line, after which the line is drawn again.
template <void (*Run)()>
void ThenRedisplay(FieldKind, uint8_t) {
  // Run is a template argument, so each use becomes a plain function that fits HotKeyAction. The
  // result is set after Run returns and replaces whatever Run may have left in FieldResult.
  Run();
  FieldResult = result::Redisplay;
}

void ScreenSaverKey(FieldKind, uint8_t) {
  // Activity counting is off while the screen saver runs and must be switched on again afterwards.
  keyer::SetActivityCounting(false);
  ScreenSaver("ZENTCLOG ver 5.45  op." + OwnCall.Str());
  keyer::SetActivityCounting(true);
  RestoreEntryColours();
}

// The whole keyboard of the entry line besides the editing keys (Del,
// Left, Right, Home, End, Backspace and the characters a field accepts).
constexpr HotKey Table[] = {
    // Every field.
    {CharacterKey(ascii::Enter), All, [](FieldKind, uint8_t) { FieldResult = result::Enter; }},
    {CharacterKey(ascii::Tab), All, [](FieldKind, uint8_t) { FieldResult = result::Tab; }},
    {CharacterKey(' '), All, [](FieldKind, uint8_t) { FieldResult = result::Space; }},
    {CharacterKey(ascii::Esc), All, Escape},
    {CharacterKey('#'), All, [](FieldKind, uint8_t) { keyer::TogglePtt(); }},
    {CharacterKey('<'), All, [](FieldKind, uint8_t) { keyer::TogglePtt(); }},
    {CharacterKey(ascii::CtrlB), All, [](FieldKind, uint8_t) { CheckCallOnBands(Record(CurrentIndex).Call.View()); }},
    {ExtendedKeys(scan::F1, scan::F10), All, SendMessageKey},
    {ExtendedKey(scan::Ins), All, SendExchange},
    {ExtendedKeys(scan::CtrlF1, scan::CtrlF4), All, AdjustKeyer},
    {ExtendedKey(scan::CtrlLeft), All, AdjustKeyer},
    {ExtendedKey(scan::CtrlRight), All, AdjustKeyer},
    {ExtendedKey(scan::CtrlPgUp), All, AdjustKeyer},
    {ExtendedKey(scan::CtrlPgDn), All, AdjustKeyer},
    {ExtendedKey(scan::Up), All, LineUpKey},
    {ExtendedKey(scan::Down), All, LineDownKey},
    {ExtendedKey(scan::PgUp), All, PageUpKey},
    {ExtendedKey(scan::PgDn), All, PageDownKey},
    {ExtendedKey(scan::CtrlHome), All, ScrollToStartKey},
    {ExtendedKey(scan::CtrlEnd), All, ScrollToEndKey},
    {ExtendedKey(scan::AltW), All, Wipe},
    {ExtendedKey(scan::AltF8), All, Wipe},
    {ExtendedKey(scan::F11), All, Wipe},
    {ExtendedKey(scan::AltI), All, ToggleInsertMode},
    {ExtendedKey(scan::AltK), All, KeyboardCw},
    {ExtendedKey(scan::AltX), All, [](FieldKind, uint8_t) { FieldResult = result::Quit; }},
    // The antenna to the entry line's station, or stopped.
    {ExtendedKey(scan::AltA), All, [](FieldKind, uint8_t) { AntennaKeyForEntryLine(); }},
    {ExtendedKey(scan::AltN), All, Notebook},
    // The locator field alone.
    {CharacterKey('+'), LocatorOnly, LogAndSendF3},
    // The call field alone.
    {CharacterKey(ascii::CtrlD), CallOnly, SaveDefaultSetup},
    {CharacterKey(ascii::CtrlS), CallOnly, [](FieldKind, uint8_t) { (void)commands::SaveSetup(); }},
    {CharacterKey(ascii::CtrlL), CallOnly, [](FieldKind, uint8_t) { commands::LoadSetup(); }},
    {CharacterKey(ascii::CtrlX), CallOnly, DeleteLastDatabaseEntry},
    {CharacterKey(ascii::CtrlN), CallOnly, [](FieldKind, uint8_t) { refdata::SaveNotebookOrWarn(); }},
    {ExtendedKeys(scan::ShiftF1, scan::ShiftF10), CallOnly, EditMessage},
    {ExtendedKey(scan::AltB), CallOnly, ThenRedisplay<JumpToStart>},
    {ExtendedKey(scan::AltE), CallOnly, ThenRedisplay<JumpToEnd>},
    {ExtendedKey(scan::Alt0), CallOnly, ThenRedisplay<JumpToContact>},
    {ExtendedKeys(scan::Alt1, scan::Alt8), CallOnly, SwitchBandKey},
    {ExtendedKey(scan::AltF3), CallOnly, ChangeModeKey},
    {ExtendedKey(scan::AltF4), CallOnly, ChangeModeKey},
    {ExtendedKey(scan::AltP), CallOnly, PartialCheck},
    {ExtendedKey(scan::AltS), CallOnly, ThenRedisplay<SearchLog>},
    {ExtendedKey(scan::AltD), CallOnly, SearchDatabase},
    {ExtendedKey(scan::AltC), CallOnly, [](FieldKind, uint8_t) { refdata::ShowCountriesWorked(); }},
    {ExtendedKey(scan::AltF), CallOnly, EditContactTime},
    {ExtendedKey(scan::AltT), CallOnly, ThenRedisplay<contest::ConfirmClock>},
    {ExtendedKey(scan::AltH), CallOnly, Help},
    {ExtendedKey(scan::AltM), CallOnly, ScreenSaverKey},
    // The chat window and the band map of the DX cluster.
    {ExtendedKey(scan::AltV), CallOnly, ChatWindowKey},
    {ExtendedKey(scan::AltL), CallOnly, BandMapKey},
};

bool RunHotKey(FieldKind kind, bool extended, uint8_t code) {
  for (const HotKey& hotKey : Table) {
    // Both tests must pass. '+' in the call field matches a row by code but not by field, so the
    // search runs to the end and returns false; the editor then tries to type it, and the field
    // refuses it.
    if (!hotKey.keys.Holds(extended, code) || !HotIn(hotKey.fields, kind)) continue;
    hotKey.action(kind, code);
    // True means the key was claimed, even if the action found its condition unmet and did
    // nothing. The editor then does not type the character.
    return true;
  }
  return false;
}

}  // namespace

bool HotIn(HotKeyFields fields, FieldKind kind) {
  switch (fields) {
    case All: return true;
    case CallOnly: return kind == FieldKind::Call;
    case LocatorOnly: return kind == FieldKind::Locator;
  }
  return false;
}

std::span<const HotKey> HotKeyTable() { return Table; }

// The flag keeps characters and scan codes apart, since the same number can occur as both.
bool OrdinaryHotKey(FieldKind kind, uint8_t character) { return RunHotKey(kind, false, character); }

bool ExtendedHotKey(FieldKind kind, uint8_t scanCode) { return RunHotKey(kind, true, scanCode); }

}  // namespace core
