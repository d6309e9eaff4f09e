#pragma once
// The message editor on Shift-F1..Shift-F10, with the macro help beside it.
#include <cstdint>

namespace keyer {

// keyCode is the extended code of Shift-F1..Shift-F10 (84..93). The new text
// is upper-cased and cut to 50 characters; an empty one (or Esc) keeps the
// old. The exchange (F10) gets "####" right after its first "%1", so the
// letters corrected after INS follow the call.
void EditMessage(uint8_t keyCode);

// The window that lists the macros; the caller closes it.
void MacroHelp();

}  // namespace keyer
