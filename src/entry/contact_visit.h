#pragma once
// The entry line's visit to a logged contact. While a logged contact is
// being edited, its points may say 0 for a while (a call typed over it that
// is a duplicate); when the entry line leaves it without completing it, its
// points follow what it holds then, and the totals with them. A contact
// left as it was gets its points back as they were.
namespace core {

// Before each field editor: notes the entry line's record as it is when
// the entry line arrives at it.
void NoteEntryLine();
// After each field editor: when the entry line has moved on from a logged
// contact of the same log, that contact is scored from what it holds (its
// call against contacts 1..k-1, its locator), the totals are rebuilt and
// its line and the statistics redrawn.
void SettleLeftContact();
// On the way out (quit, termination, a run-time error): the logged contact
// on the entry line is scored as if it were left, without drawing.
void SettleEntryLine();

}  // namespace core
