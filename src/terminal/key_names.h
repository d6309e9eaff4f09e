#pragma once
// The names of PC keys as the key test shows them: "F1", "Ctrl-S",
// "Alt-X", "a". An ordinary key is named by its character, a control
// character by its Ctrl key (or Enter, Tab, Esc, Backspace, Ctrl-Enter).
#include <cstdint>
#include <string>

namespace terminal {

// The name of an extended key by its scan code ("?" for a code no key gives).
std::string ExtendedKeyName(uint8_t scan);
// The name of an ordinary key by its character code, as code page 437 text.
std::string CharacterKeyName(uint8_t character);

}  // namespace terminal
