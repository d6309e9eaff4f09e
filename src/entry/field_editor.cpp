// The common loop of the entry line's field editors:
//
//   enter -> redraw field -> [before each key: keyer snapshot, distance line,
//                             the rig's band or mode at a safe moment]
//         -> read key -> editing key: change text, redraw
//                     -> hot key: its owner; may set FieldResult
//         -> instant check if the text changed -> until FieldResult ends it
#include "entry/field_editors.h"

#include <optional>
#include <string>

#include "entry/duplicate_check.h"
#include "entry/entry_state.h"
#include "entry/field_kind.h"
#include "entry/hot_keys.h"
#include "entry/notices_line.h"
#include "entry/rig_following.h"
#include "keyer/corrected_call.h"
#include "keyer/keyer_state.h"
#include "keyer/macros.h"
#include "keyer/port_selection.h"
#include "logbook/band_log.h"
#include "logbook/settings.h"
#include "main_screen/main_screen.h"
#include "platform/interrupts.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/notices.h"
#include "platform/text_output.h"
#include "qrb/qrb_line.h"
#include "radio/radio_display.h"
#include "screen/window_stack.h"
#include "shared_station/multi_op.h"
#include "web/station_page.h"

namespace core {
namespace {

namespace scan = platform::scan;

struct Editor {
  FieldLayout layout;
  EntryFieldName field;
  std::string text;
  int position = 1;  // cursor inside the field, from 1
  bool noticeDue = true;  // the notice line takes the next notice before the next key

  bool IsCall() const { return layout.kind == FieldKind::Call; }
  bool IsReport() const { return layout.kind == FieldKind::Report; }
  int Length() const { return static_cast<int>(text.size()); }

  void PlaceCursor() const { platform::GotoXY(layout.column + position - 1, screen::EntryRow); }

  // The field from its start, blanked to its width behind the text.
  void Redraw() const {
    platform::GotoXY(layout.column, screen::EntryRow);
    std::string shown = text;
    if (static_cast<int>(shown.size()) < layout.width) shown.append(layout.width - shown.size(), ' ');
    platform::Write(shown);
  }

  void Store() const { SetEntryFieldText(field, text); }

  bool Full() const { return IsCall() ? Length() >= layout.maxLength : position > layout.width; }

  void Type(uint8_t c) {
    if (!AcceptsCharacter(layout.kind, c) || Full()) return;
    if (IsCall()) {
      if (c == '-') c = '/';
      keyer::CollectCorrectedCallCharacter(c);
    }
    if (!InsertMode && position <= Length()) text.erase(position - 1, 1);
    text.insert(static_cast<std::size_t>(position - 1 <= Length() ? position - 1 : Length()), 1, static_cast<char>(c));
    if (Length() > layout.maxLength) text.resize(layout.maxLength);
    Store();
    Redraw();
    ++position;
    if (IsCall() || layout.kind == FieldKind::Locator) EntryFieldChanged = true;
    if (layout.kind == FieldKind::Locator) qrb::LocatorTyped = true;
  }

  void Backspace() {
    if (IsCall()) keyer::CorrectedCallBackspace();
    if (!text.empty()) text.pop_back();
    Store();
    Redraw();
    position = Length() + 1;
    if (IsCall() || layout.kind == FieldKind::Locator) EntryFieldChanged = true;
  }

  void Delete() {
    if (IsCall()) keyer::CorrectedCallDelete();
    if (position <= Length()) text.erase(position - 1, 1);
    Store();
    Redraw();
    if (IsCall()) EntryFieldChanged = true;
  }

  // The editing keys among the extended ones; false for every other key.
  bool EditingKey(uint8_t scan) {
    switch (scan) {
      case scan::Del: Delete(); return true;
      case scan::Left:
        if (position > 1) --position;
        return true;
      case scan::Right: {
        int limit = IsCall() ? Length() + 1 : layout.width;
        if (position < limit) ++position;
        return true;
      }
      case scan::Home:
        if (IsCall()) {
          position = 1;
        } else {
          FieldResult = result::Redisplay;
        }
        return true;
      case scan::End:
        position = IsReport() && Length() > 0 ? Length() : Length() + 1;
        return true;
      default: return false;
    }
  }

  void RunInstantCheck() const {
    if (!EntryFieldChanged || !InstantCheckOn || NextIndex <= 1) return;
    if (IsCall() && Length() > 1) InstantCallCheck(text);
    if (layout.kind == FieldKind::Locator && Length() > 2) InstantLocCheck(text);
  }

  // The next key; nothing when something woke the line first: a band to
  // follow, what the other positions sent, a notice that found the notice
  // line free. Notices are shown one line for each key; one that waits
  // behind another waits for a key, whatever wakes the line meanwhile.
  // While it waits, the station display follows the rig and the rotator.
  std::optional<uint8_t> ReadEntryKey() {
    keyer::CheckKeyingDevice();
    keyer::PublishEntryLine();
    web::FollowTheLog(StationNewsWaiting());
    RefreshStationDisplay();
    if (noticeDue) ShowPlatformNotices();
    if (screen::OpenWindowCount() == 0) ShowWaitingMark();
    PlaceCursor();
    radio::RadioDisplayShown display;
    bool call = IsCall();
    bool noticesWaited = platform::HasNotices();
    bool keyCame = platform::WaitForKeyOrWake([call, noticesWaited] {
      return (!noticesWaited && platform::HasNotices()) || StationWantsTheEntryLine(call) || StationNewsWaiting();
    });
    noticeDue = keyCame || !noticesWaited;
    if (!keyCame) return std::nullopt;
    return platform::ReadKey();
  }

  void Run() {
    FieldResult = result::None;
    text = EntryFieldText(field);
    if (Length() > layout.maxLength) text.resize(layout.maxLength);
    switch (layout.kind) {
      case FieldKind::Call:
      case FieldKind::Locator: position = Length() + 1; break;
      case FieldKind::Report: position = 2; break;
      case FieldKind::Serial: position = 1; break;
    }
    // On entry the report and serial fields show just their text (blanks
    // when empty); the call and locator fields are blanked behind it.
    if (layout.kind == FieldKind::Report || layout.kind == FieldKind::Serial) {
      platform::GotoXY(layout.column, screen::EntryRow);
      platform::Write(text.empty() ? std::string(layout.width, ' ') : text);
    } else {
      Redraw();
    }
    do {
      if (layout.kind == FieldKind::Locator && Length() == 6 && qrb::LocatorTyped) qrb::ShowQrbLine();
      if (std::optional<uint8_t> followed = FollowTheRig(IsCall())) {
        FieldResult = *followed;
        break;
      }
      std::optional<uint8_t> read = ReadEntryKey();
      if (!read) continue;
      uint8_t key = *read;
      EntryFieldChanged = false;
      if (key == 0) {
        uint8_t scan = platform::ReadKey();
        if (!EditingKey(scan)) ExtendedHotKey(layout.kind, scan);
      } else {
        if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
        if (key == platform::ascii::Backspace || key == platform::ascii::CtrlBackspace) {
          Backspace();
        } else if (!OrdinaryHotKey(layout.kind, key)) {
          Type(key);
        }
      }
      if (!KeepsRunning(layout.kind, FieldResult)) break;
      RunInstantCheck();
    } while (KeepsRunning(layout.kind, FieldResult));
  }
};

void RunEditor(FieldKind kind, EntryFieldName field, int column, int width, int maxLength) {
  Editor editor{{kind, column, width, maxLength}, field, {}, 1};
  editor.Run();
}

}  // namespace

void EditCallField() {
  // A tick lowers TimerActive while it runs. Read under the interrupt lock,
  // the flag cannot be caught in the middle of a tick, only before the
  // timer was installed.
  bool timerActive = false;
  {
    platform::InterruptGuard masked;
    timerActive = keyer::TimerActive.load();
  }
  if (!timerActive) return;
  EntryIsDupe = false;
  RunEditor(FieldKind::Call, EntryFieldName::Call, 8, 14, 14);
}

void EditReportSentField() { RunEditor(FieldKind::Report, EntryFieldName::Rs, 23, 3, 3); }
void EditReportReceivedField() { RunEditor(FieldKind::Report, EntryFieldName::Rr, 32, 3, 3); }
void EditSerialField() { RunEditor(FieldKind::Serial, EntryFieldName::Nrr, 36, 4, 4); }
void EditLocField() { RunEditor(FieldKind::Locator, EntryFieldName::Loc, 41, 6, 6); }

}  // namespace core
