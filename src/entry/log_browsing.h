#pragma once
// Moving the entry line through the log: the cursor and paging keys.
// Each keeps 1 <= CurrentIndex <= NextIndex and 1 <= screen::EntryRow <= 8; the
// callers check the conditions of the keys first.
namespace core {

void LineUp();
void LineDown();
void PageUp();
void PageDown();
void ScrollToStart();
void ScrollToEnd();
void JumpToStart();
void JumpToEnd();
void JumpToContact();

}  // namespace core
