/*
 * Moves the entry line through the log by changing CurrentIndex and screen::EntryRow together, so
 * that the row on screen keeps showing the current record. Paging and scrolling repeat the
 * one-line steps, while the jumps set both values and draw the page once. The steps do not check
 * the ends of the log; the loops here and the key actions do.
 */
#include "entry/log_browsing.h"

#include "entry/entry_state.h"
#include "entry/log_lines.h"
#include "logbook/band_log.h"
#include "platform/format.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "screen/speaker_and_keys.h"
#include "screen/window_stack.h"

namespace core {
namespace {

// The one-line steps, without the cursor handling of the keys.
void StepUp() {
  // The index changes first because the redraw starts from it. From contact 20 on row 1, the page
  // becomes 19 to 26.
  --CurrentIndex;
  if (screen::EntryRow == 1) {
    RedrawLogPage(PageAnchor::Top);
  } else {
    --screen::EntryRow;
  }
}

void StepDown() {
  // From contact 20 on row 8, the page becomes 14 to 21, with the entry line still on row 8.
  ++CurrentIndex;
  if (screen::EntryRow == 8) {
    RedrawLogPage(PageAnchor::Bottom);
  } else {
    ++screen::EntryRow;
  }
}

void CursorToEntryLine() { platform::GotoXY(8, screen::EntryRow); }

}  // namespace

void LineUp() { StepUp(); }
void LineDown() { StepDown(); }

void PageUp() {
  screen::CursorShape(screen::CursorStyle::Hidden);
  // Stops early at contact 1: from contact 5 it takes four steps, not eight.
  for (int count = 0; count < 8 && CurrentIndex > 1; ++count) StepUp();
  RestoreEntryCursorShape();
}

void PageDown() {
  screen::CursorShape(screen::CursorStyle::Hidden);
  for (int count = 0; count < 8 && CurrentIndex < NextIndex; ++count) StepDown();
  RestoreEntryCursorShape();
}

void ScrollToStart() {
  screen::CursorShape(screen::CursorStyle::Hidden);
  while (CurrentIndex > 1 && !platform::KeyPressed()) StepUp();
  // Throws away the key that stopped the scroll, so it is not taken as a command.
  screen::FlushKeyboard();
  RestoreEntryCursorShape();
}

void ScrollToEnd() {
  screen::CursorShape(screen::CursorStyle::Hidden);
  while (CurrentIndex < NextIndex && !platform::KeyPressed()) StepDown();
  screen::FlushKeyboard();
  RestoreEntryCursorShape();
}

void JumpToStart() {
  // With fewer than eight records, the blank one included, the log fits the window and there is
  // nowhere to jump.
  if (NextIndex < 8) return;
  CurrentIndex = 1;
  screen::EntryRow = 1;
  RedrawLogPage(PageAnchor::Top);
  CursorToEntryLine();
}

void JumpToEnd() {
  if (NextIndex < 8) return;
  CurrentIndex = NextIndex;
  screen::EntryRow = 8;
  RedrawLogPage(PageAnchor::Bottom);
  CursorToEntryLine();
}

void JumpToContact() {
  screen::OpenWindow(23, 22, 41, 24, " JUMP TO ", 11, 12);
  platform::ClrScr();
  platform::TextColor(15);
  platform::GotoXY(3, 1);
  platform::Write("QSO Nr : ");
  auto number = platform::ParseInteger(platform::ReadLine(5));
  screen::CloseWindow();
  // The window is already closed, so a refused entry simply leaves the line where it was.
  // NextIndex itself is refused because it is not yet a contact.
  if (!number || *number < 1 || *number >= NextIndex) return;
  CurrentIndex = static_cast<uint16_t>(*number);
  screen::EntryRow = 1;
  RedrawLogPage(PageAnchor::Top);
  platform::GotoXY(8, 1);
}

}  // namespace core
