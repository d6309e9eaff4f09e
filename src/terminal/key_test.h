#pragma once
// The key test (zentclog --keytest): a screen that shows every key pressed
// as the PC key code the logger reads and its name, one per line, and the
// Caps Lock flag as the program sees it, so that an operator can check a
// terminal before a contest. Esc twice in a row ends it.
#include <cstdint>
#include <string>

namespace terminal {

// The foreground body; gives the exit code (0).
int RunKeyTest();

// One line of the list: "0;59  F1", "97  a", "19  Ctrl-S" (code page 437 text).
std::string KeyTestLine(uint8_t character, uint8_t scan);

}  // namespace terminal
