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

constexpr uint8_t CtrlB = 2, CtrlD = 4, CtrlL = 12, CtrlS = 19, CtrlX = 24;
constexpr uint8_t ScanIns = 82, ScanUp = 72, ScanDown = 80, ScanPgUp = 73, ScanPgDn = 81;
constexpr uint8_t ScanCtrlHome = 119, ScanCtrlEnd = 117;

bool IsKeyerAdjustKey(uint8_t scan) {
  return (scan >= 94 && scan <= 97) || scan == 115 || scan == 116 || scan == 132 || scan == 118;
}

// F1..F10 and Ins: in the call field a new SSB entry turns CW first.
void SendFromCallField(uint8_t scan) {
  if (EntryIsNewContact() && OperatingMode != ModeCw) ChangeMode(ModeCw);
  keyer::SendMessage(scan);
  FieldResult = result::Redisplay;
}

void RestoreEntryColours() {
  screen::MakeLogWindowCurrent();
  platform::GotoXY(8, screen::EntryRow);
}

}  // namespace

bool OrdinaryHotKey(FieldKind kind, uint8_t c) {
  bool call = kind == FieldKind::Call;
  switch (c) {
    case 13: FieldResult = result::Enter; return true;
    case 9: FieldResult = result::Tab; return true;
    case ' ': FieldResult = result::Space; return true;
    case 27:
      if (call) {
        keyer::CorrectedCallEscape();
      } else {
        keyer::AbortSend();
      }
      return true;
    case '#':
    case '<': keyer::TogglePtt(); return true;
    case '+':
      if (kind != FieldKind::Locator) return false;
      screen::BiosWait(50);
      keyer::SendF3AfterLog = true;
      FieldResult = result::Enter;
      return true;
    case CtrlB: CheckCallOnBands(Record(CurrentIndex).Call.View()); return true;
    default: break;
  }
  if (!call) return false;
  switch (c) {
    case CtrlD: {
      int column = platform::WhereX();
      int row = platform::WhereY();
      if (screen::RunFileJob("Not saved", commands::SaveDefaultSetup)) {
        screen::ShowStatusMessage(19, " Start setup saved -> DEFAULT.SET ");
      }
      platform::GotoXY(column, row);
      return true;
    }
    case CtrlS: (void)commands::SaveSetup(); return true;
    case CtrlL: commands::LoadSetup(); return true;
    case CtrlX:
      if (DatabaseMode == DatabaseAu) {
        uint16_t entriesBefore = refdata::DbCount;
        refdata::DeleteLastEntry();
        if (refdata::DbCount != entriesBefore) ShowStatistics();  // DB SIZE
        FieldResult = result::Redisplay;
      }
      return true;
    case 14:  // Ctrl-N
      refdata::SaveNotebookOrWarn();
      return true;
    default: return false;
  }
}

bool ExtendedHotKey(FieldKind kind, uint8_t scan) {
  bool call = kind == FieldKind::Call;
  bool locator = kind == FieldKind::Locator;
  bool paging = call || locator;
  if ((scan >= 59 && scan <= 68) || scan == ScanIns) {
    if (call) {
      if (scan == ScanIns) {
        bool sending = !keyer::SendBufferEmpty();
        EntryIsDupe = CheckDuplicate(Record(CurrentIndex).Call.View());
        // The duplicate notice has already cut off what was being keyed and
        // queued F9; the exchange would send F9 a second time.
        if (EntryIsDupe && sending) {
          FieldResult = result::Redisplay;
          return true;
        }
      }
      SendFromCallField(scan);
    } else {
      keyer::SendMessage(scan);
      FieldResult = result::MessageQueued;
    }
    return true;
  }
  if (IsKeyerAdjustKey(scan)) {
    keyer::AdjustKeyer(scan, true);
    if (!call) FieldResult = result::KeyerKey;
    return true;
  }
  switch (scan) {
    case ScanUp:
      if (CurrentIndex > 1) {
        LineUp();
        FieldResult = result::Redisplay;
      }
      return true;
    case ScanDown:
      if (locator && EntryIsNewContact()) {
        FieldResult = result::NextDatabaseLocator;
      } else if (CurrentIndex < NextIndex) {
        LineDown();
        FieldResult = result::Redisplay;
      }
      return true;
    case ScanPgUp:
      if (CurrentIndex > 1) {
        PageUp();
        FieldResult = paging ? result::PagedOrModeChanged : result::Redisplay;
      }
      return true;
    case ScanPgDn:
      if (CurrentIndex < NextIndex) {
        PageDown();
        FieldResult = paging ? result::PagedOrModeChanged : result::Redisplay;
      }
      return true;
    case ScanCtrlHome:
      if (CurrentIndex > 1) {
        ScrollToStart();
        FieldResult = result::Redisplay;
      }
      return true;
    case ScanCtrlEnd:
      if (CurrentIndex < NextIndex) {
        ScrollToEnd();
        FieldResult = result::Redisplay;
      }
      return true;
    case 17:    // Alt-W
    case 111:   // Alt-F8
    case 133:   // F11
      if (call || EntryIsNewContact()) {
        WipeEntry(CurrentIndex);
        FieldResult = result::Wiped;
      }
      return true;
    case 23:  // Alt-I
      InsertMode = !InsertMode;
      RestoreEntryCursorShape();
      return true;
    case 37:  // Alt-K
      keyer::KeyboardCw(InsertMode);
      FieldResult = result::KeyerKey;
      return true;
    case 45:  // Alt-X
      FieldResult = result::Quit;
      return true;
    case 30:  // Alt-A: the antenna to the entry line's station, or stopped
      AntennaKeyForEntryLine();
      return true;
    case 49:  // Alt-N
      // A note copied into the new contact shows on its line at once, whichever field is entered next.
      if (refdata::OpenNotebook() == refdata::NotebookExit::CopiedToLog && EntryIsNewContact()) {
        std::string copiedCall = Record(CurrentIndex).Call.Str(), copiedLoc = Record(CurrentIndex).Loc.Str();
        screen::WriteAt(8, screen::EntryRow, copiedCall.append(14 - copiedCall.size(), ' '));
        screen::WriteAt(41, screen::EntryRow, copiedLoc.append(6 - copiedLoc.size(), ' '));
      }
      FieldResult = result::Redisplay;
      return true;
    default: break;
  }
  if (!call) return false;
  switch (scan) {
    case 84: case 85: case 86: case 87: case 88: case 89: case 90: case 91: case 92: case 93:
      keyer::EditMessage(scan);
      FieldResult = result::Redisplay;
      return true;
    case 48:  // Alt-B
      JumpToStart();
      FieldResult = result::Redisplay;
      return true;
    case 18:  // Alt-E
      JumpToEnd();
      FieldResult = result::Redisplay;
      return true;
    case 129:  // Alt-0
      JumpToContact();
      FieldResult = result::Redisplay;
      return true;
    case 120: case 121: case 122: case 123: case 124: case 125: case 126: case 127:
      SwitchBand(scan - 119);
      radio::LoggerChangedBand(scan - 119);
      FieldResult = result::Restart;
      return true;
    case 106:  // Alt-F3
    case 107:  // Alt-F4
      ChangeMode(scan == 106 ? ModeSsb : ModeCw);
      FieldResult = result::PagedOrModeChanged;
      return true;
    case 25:  // Alt-P
      PartialCheckRequested = true;
      FieldResult = result::Restart;
      return true;
    case 31:  // Alt-S
      SearchLog();
      FieldResult = result::Redisplay;
      return true;
    case 32:  // Alt-D
      if (DatabaseMode == DatabaseAu || DatabaseMode == DatabaseOn) refdata::SearchDatabase(RestoreEntryCursorShape);
      return true;
    case 46:  // Alt-C
      refdata::ShowCountriesWorked();
      return true;
    case 33:  // Alt-F
      if (CurrentIndex < NextIndex) {
        contest::EditQsoTime();
        RestoreEntryColours();
        FieldResult = result::Redisplay;
      }
      return true;
    case 20:  // Alt-T
      contest::ConfirmClock();
      FieldResult = result::Redisplay;
      return true;
    case 35:  // Alt-H
      keyer::SetTxIndicatorHold(true);
      screen::ShowHelp();
      keyer::SetTxIndicatorHold(false);
      RestoreEntryColours();
      FieldResult = result::MessageQueued;
      return true;
    case 50:  // Alt-M
      keyer::SetActivityCounting(false);
      ScreenSaver("ZENTCLOG ver 5.45  op." + OwnCall.Str());
      keyer::SetActivityCounting(true);
      RestoreEntryColours();
      return true;
    default: return false;
  }
}

}  // namespace core
