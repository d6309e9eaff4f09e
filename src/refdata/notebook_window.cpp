// Alt-N: the notebook window and its edit loop.
//
//   call --Enter/Tab--> locator --Enter: distance / Tab--> remarks --Tab--> call
//                                                       remarks --Enter--> call of the next note
//   Up / Down: the note above / below, same field;  Esc: close;  Ctrl-Enter: copy, close
//   Alt-A in the locator field: the antenna to the note's locator (or stopped)
#include <algorithm>
#include <functional>
#include <string>

#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "refdata/notebook.h"
#include "refdata/notebook_field.h"
#include "screen/direct_output.h"
#include "screen/window_stack.h"

namespace refdata {
namespace {

constexpr uint8_t Blue = 1, Green = 2, LightCyan = 11;
constexpr int PageRows = 6;
constexpr char DoubleLine = '\xCD';

struct FieldPlace {
  int x, width;
};
constexpr FieldPlace CallPlace{2, 14}, LocPlace{17, 6}, RemarksPlace{32, 19};
constexpr int QrbColumn = 24;

enum class Field { Call, Loc, Remarks };

void ShowHelpWindow() {
  screen::OpenWindow(45, 18, 78, 25, " NOTEBOOK HELP ", LightCyan, LightCyan);
  platform::ClrScr();
  screen::WriteAt(1, 1, std::string(" ") + '\x18' + "       -  ONE UP");
  screen::WriteAt(1, 2, std::string(" ") + '\x19' + "       -  ONE DOWN");
  screen::WriteAt(1, 3, " TAB     -  JUMP TO NEXT FIELD");
  screen::WriteAt(1, 4, " CTR-N   -  SAVE NOTES TO FILE");
  screen::WriteAt(1, 5, " CTR-ENT -  COPY RECORD TO LOG");
  screen::WriteAt(1, 6, " ESC     -  EXIT");
}

std::string Title() {
  return "CALL" + std::string(7, DoubleLine) + "LOC" + std::string(5, DoubleLine) + "QRB" +
         std::string(11, DoubleLine) + "REMARKS";
}

// The text over the blanks of its width and one more, straight into the cells.
void WritePaddedCells(FieldPlace place, int row, std::string_view text) {
  std::string shown(text);
  shown.resize(std::max(shown.size(), static_cast<std::size_t>(place.width + 1)), ' ');
  screen::WriteAt(place.x, row, shown);
}

void ShowQrb(int row, const NotebookRecord& note) {
  screen::WriteAt(QrbColumn, row, platform::FormatInt(note.NbQrb, 5));
}

void DrawNote(int row, int index) {
  const NotebookRecord& note = Notebook[static_cast<std::size_t>(index)];
  WritePaddedCells(CallPlace, row, note.NbCall.View());
  WritePaddedCells(LocPlace, row, note.NbLoc.View());
  ShowQrb(row, note);
  WritePaddedCells(RemarksPlace, row, note.NbRemarks.View());
}

// Records first.. on rows 1..count, the rest of the window empty.
void DrawPage(int first, int count) {
  platform::ClrScr();
  for (int row = 1; row <= count; ++row) DrawNote(row, first + row - 1);
}

// The page the notebook opens on: the last notes with the current record
// (the first free one) below them.
void DrawFirstPage() {
  if (NotebookCurrent < PageRows) {
    DrawPage(1, NotebookCurrent);
    NotebookRow = static_cast<uint8_t>(NotebookCurrent);
  } else {
    DrawPage(NotebookCurrent - 4, 5);
    NotebookRow = 5;
  }
}

// The last record the window may reach: the first free one, while there is
// room for another note.
int LastReachable() { return std::min<int>(NotebookNext, NotebookNoteLimit); }

void MoveUp() {
  if (NotebookCurrent <= 1) return;
  --NotebookCurrent;
  if (NotebookRow > 1) {
    --NotebookRow;
  } else {
    DrawPage(NotebookCurrent, PageRows);
  }
}

void MoveDown() {
  if (NotebookCurrent >= LastReachable()) return;
  ++NotebookCurrent;
  if (NotebookRow < PageRows) {
    ++NotebookRow;
  } else {
    DrawPage(NotebookCurrent - (PageRows - 1), PageRows);
  }
}

// Enter in the locator field: the distance from the own station.
void ComputeNoteDistance(NotebookRecord& note) {
  int16_t km = 0;
  if (locator::LocatorIsWellFormed(note.NbLoc.View())) {
    double longitude = 0, latitude = 0;
    locator::LocatorToPosition(note.NbLoc.View(), longitude, latitude);
    locator::ComputeQrb(locator::OwnLatitude, latitude, locator::OwnLongitude, longitude, km, locator::LastAzimuth);
  }
  note.NbQrb = km;
  ShowQrb(NotebookRow, note);
}

// Enter in the remarks field: the note is complete and counts as in use;
// editing goes on in the next record, unless the notebook is full.
void CompleteNote() {
  if (NotebookCurrent >= NotebookNext) NotebookNext = static_cast<uint16_t>(NotebookCurrent + 1);
  if (NotebookCurrent >= NotebookNoteLimit) return;  // no room for another note
  if (NotebookRow == PageRows) platform::ScrollUp();
  ++NotebookCurrent;
  NotebookRow = static_cast<uint8_t>(std::min(NotebookRow + 1, PageRows));
}

template <std::size_t N>
NoteKey EditText(FieldPlace place, platform::ShortString<N>& text, bool callField) {
  auto store = [&text](const std::string& edited) { text = edited; };
  std::function<void()> save;
  if (callField) save = SaveNotebookOrWarn;
  return EditNotebookField(place.x, NotebookRow, place.width, text.Str(), store, save);
}

NoteKey EditCurrentField(Field field) {
  NotebookRecord& note = Notebook[NotebookCurrent];
  switch (field) {
    case Field::Call: return EditText(CallPlace, note.NbCall, true);
    case Field::Loc: return EditText(LocPlace, note.NbLoc, false);
    case Field::Remarks: break;
  }
  return EditText(RemarksPlace, note.NbRemarks, false);
}

// The field that follows Enter or Tab in field.
Field NextField(Field field, NoteKey key) {
  NotebookRecord& note = Notebook[NotebookCurrent];
  switch (field) {
    case Field::Call: return Field::Loc;
    case Field::Loc:
      if (key == NoteKey::Enter) ComputeNoteDistance(note);
      return Field::Remarks;
    case Field::Remarks:
      if (key == NoteKey::Enter) CompleteNote();
      return Field::Call;
  }
  return Field::Call;
}

void CopyToLog() {
  const NotebookRecord& note = Notebook[NotebookCurrent];
  core::QsoRecord& contact = core::Record(core::NextIndex);
  contact.Call = note.NbCall.View();
  contact.Loc = note.NbLoc.View();
}

}  // namespace

NotebookExit OpenNotebook() {
  ShowHelpWindow();
  NotebookCurrent = static_cast<uint16_t>(LastReachable());
  platform::TextBackground(Blue);
  screen::OpenWindow(24, 2, 78, 9, Title(), LightCyan, LightCyan);
  platform::ClrScr();
  DrawFirstPage();

  NotebookExit exit = NotebookExit::Closed;
  Field field = Field::Call;
  for (bool open = true; open;) {
    switch (NoteKey key = EditCurrentField(field)) {
      case NoteKey::Enter:
      case NoteKey::Tab: field = NextField(field, key); break;
      case NoteKey::Up: MoveUp(); break;
      case NoteKey::Down: MoveDown(); break;
      case NoteKey::CopyToLog:
        CopyToLog();
        exit = NotebookExit::CopiedToLog;
        open = false;
        break;
      case NoteKey::Esc: open = false; break;
      case NoteKey::Antenna:
        if (field == Field::Loc && TurnAntennaTo) TurnAntennaTo(Notebook[NotebookCurrent].NbLoc.View());
        break;
    }
  }
  screen::CloseWindow();
  screen::CloseWindow();
  SaveNotebookOrWarn();
  platform::TextBackground(Green);
  return exit;
}

}  // namespace refdata
