#pragma once
// The field editor of the dialogs (times, dates, station data, search
// keys): overwrite editing of an upper-cased text in a field of width cells,
// until Enter, Tab, Up, Down or Esc.
#include <cstdint>
#include <string>

namespace screen {

// How EditField ended.
enum class EditResult : uint8_t {
  Enter = 0,
  Tab = 1,
  Up = 3,
  Down = 4,
  Esc = 5,
  NotEnded = 255,  // while editing
};

// Set whenever EditField takes a typed character; never cleared here (the
// time check clears it before editing and reads it afterwards).
// Foreground only.
extern bool FieldChanged;
// The cursor position inside the field being edited, from 1.
// Foreground only.
extern int EditFieldPosition;

// Edits text in the field of width (1-255) cells at window position (x, y),
// through the ordinary text output in the current attribute:
//   - a blank or "&" to "z" (upper-cased) replaces the character at the
//     cursor, or is appended past the end, only while the text is shorter
//     than width;
//   - Backspace removes the last character, wherever the cursor is;
//   - Del removes the character at the cursor;
//   - Left and Right move the cursor, Right up to the last cell of the field
//     even past the end of the text.
// The text is returned as edited, without trimming; the field is not
// redrawn on exit.
[[nodiscard]] EditResult EditField(int x, int y, int width, std::string& text);

}  // namespace screen
