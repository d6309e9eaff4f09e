#pragma once
// The editor of the notebook's three fields.
#include <functional>
#include <string>

namespace refdata {

// How a field was left.
enum class NoteKey { Enter, Tab, CopyToLog, Up, Down, Esc, Antenna };

// Edits text in overwrite mode in the field of width cells at (x, row) of
// the notebook window, the cursor from position 1:
//   - keys are upper-cased; a blank or "&" to "z" replaces the character
//     under the cursor (or is added at the end) and moves the cursor on. The
//     call field takes one only while the call is shorter than 14
//     characters; the others while the field has room (a character typed
//     past the end of a full field is lost);
//   - Backspace removes the last character, Del the one under the cursor;
//     Left and Right move the cursor (Right up to the last cell);
//   - Enter, Tab, Ctrl-Enter (character 10), Up, Down and Esc end it; an
//     extended key with scan code 10 counts as Esc; Alt-A ends it too (the
//     antenna to the note's locator).
// Every change goes to store at once; save is run for Ctrl-N in the call
// field (null in the others), and editing goes on.
NoteKey EditNotebookField(int x, int row, int width, std::string text, const std::function<void(const std::string&)>& store,
                          const std::function<void()>& save);

}  // namespace refdata
