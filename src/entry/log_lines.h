#pragma once
// One contact on a row of the log window, and the log window's pages.
namespace core {

// Draws record index on row (1..8) of the log window. Records from NextIndex
// on show as blank records; indexes beyond the allocated ones as empty lines.
void DrawLogLine(int row, int index);

// Rows 1..8 show CurrentIndex .. CurrentIndex + 7 (top) or
// CurrentIndex - 7 .. CurrentIndex (bottom).
enum class PageAnchor { Top, Bottom };
void RedrawLogPage(PageAnchor anchor);

// The eight rows as they stand, around the entry line on screen::EntryRow.
void RedrawLogRows();

// After loading a log: the last contacts with the blank record below them;
// sets CurrentIndex to NextIndex and screen::EntryRow to the blank record's row.
void ShowRecentContacts();

}  // namespace core
