/*
 * Draws contacts as rows of the eight-row log window, singly, as a page or around the entry line.
 * The page functions work out which record belongs on which row from CurrentIndex and leave the
 * drawing to one routine, which clears rows that have no record.
 */
#include "entry/log_lines.h"

#include <algorithm>

#include "entry/entry_state.h"
#include "entry/rules_display.h"
#include "logbook/band_log.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "screen/direct_output.h"
#include "screen/main_layout.h"

namespace core {

void DrawLogLine(int row, int index) {
  // Callers may pass indexes off either end, and RedrawLogRows passes 0 on purpose to get an empty
  // row.
  if (index < 1 || index > LastSlot()) {
    platform::GotoXY(1, row);
    platform::ClrEol();
    return;
  }
  const QsoRecord& record = Record(index);
  screen::WritePadded(2, row, 4, record.Utc.View());
  screen::WritePadded(8, row, 14, record.Call.View());
  screen::WritePadded(23, row, 3, record.Rs.View());
  screen::WritePadded(26, row, 4, SerialSentText(record));
  screen::WritePadded(32, row, 3, record.Rr.View());
  screen::WritePadded(36, row, 4, record.Nrr.View());
  screen::WritePadded(49, row, 3, record.Mode.View());
  screen::WritePadded(41, row, 6, record.Loc.View());
  platform::GotoXY(53, row);
  platform::Write(PointsShown(index, record));
  DrawMultiplierMark(row, index);
}

void RedrawLogPage(PageAnchor anchor) {
  // For the bottom anchor, contact 12 gives rows 5 to 12. Below 8 the first indexes are 0 or less
  // and those rows come out empty.
  int first = anchor == PageAnchor::Top ? CurrentIndex : CurrentIndex - 7;
  for (int row = 1; row <= 8; ++row) DrawLogLine(row, first + row - 1);
}

void RedrawLogRows() {
  platform::TextState saved = platform::GetTextState();
  screen::MakeLogWindowCurrent();
  for (int row = 1; row <= 8; ++row) {
    // With contact 20 on row 3, row 1 shows 18 and row 8 shows 25.
    int index = CurrentIndex - screen::EntryRow + row;
    // Below the entry line the window is empty, as the log left it.
    DrawLogLine(row, index <= std::max(NextIndex, CurrentIndex) ? index : 0);
  }
  platform::SetTextState(saved);
}

void ShowRecentContacts() {
  // Expects CurrentIndex on the last contact. With 3, records 1 to 4 fill rows 1 to 4 and EntryRow
  // ends at 4, the blank record's row. With 10, records 3 to 11 are drawn and EntryRow ends at 7,
  // because the line feeds on row 8 scroll the page up.
  int first = CurrentIndex > 7 ? CurrentIndex - 7 : 1;
  int last = CurrentIndex + 1;
  int row = 1;
  screen::EntryRow = 1;
  for (int index = first; index <= last; ++index) {
    DrawLogLine(row, index);
    if (row <= 7) {
      ++row;
      ++screen::EntryRow;
    } else {
      platform::WriteLn();
    }
  }
  screen::EntryRow -= 1;
  CurrentIndex = NextIndex;
}

}  // namespace core
