#pragma once
// Keyboard CW (Alt-K): every letter typed is keyed at once while typing
// goes on; the function keys queue their texts. Esc stops the sending, a
// second Esc (or Alt-K, Alt-X) leaves. Keyed on SSB too, without PTT.
namespace keyer {

// Returns when the mode is left; the caller redraws its line. insertMode
// gives the cursor shape to put back (insert or overwrite).
void KeyboardCw(bool insertMode);

}  // namespace keyer
