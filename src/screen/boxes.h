#pragma once
// Two ready-made boxes in white and yellow on red: a one-line message box
// that stays open, and a prompt box that waits for one key.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace screen {

// Opens a three-row framed box centred on column centreX from row, with
// text at its third interior column in attr, and leaves it open (the caller
// closes it with CloseWindow). Keyboard CW shows "CW = KEYBOARD" this way.
void MessageBox(int centreX, int row, std::string_view text, uint8_t attr);

// Opens a box on rows 21-23 centred on column 32 with the title between two
// blanks, shows message with the cursor on its last character, waits for
// one key, closes the box and returns the key: its character, or 0 for an
// extended key (whose scan code is read with it).
uint8_t PromptBox(std::string_view message, std::string_view title);
// The same box grown upwards for several lines: it ends on row 23 and is as
// wide as its longest line; the cursor waits on the last character of the
// last line. One line gives exactly PromptBox.
uint8_t PromptBox(std::span<const std::string> lines, std::string_view title);

}  // namespace screen
