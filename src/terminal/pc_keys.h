#pragma once
// PC key codes as the logger reads them: an ordinary key is its character
// code (1-255), an extended key is 0 followed by its scan code. These tables
// say which code a key with Shift, Ctrl or Alt gives on a PC keyboard, so
// every terminal form of a key ends up as the same PC code.
#include <cstdint>
#include <optional>

namespace terminal {

struct PcKey {
  uint8_t character = 0;  // 0 for an extended key
  uint8_t scan = 0;       // the scan code of an extended key
  bool operator==(const PcKey&) const = default;
};
constexpr PcKey CharacterKey(uint8_t character) { return {character, 0}; }
constexpr PcKey ExtendedKey(uint8_t scan) { return {0, scan}; }

// The modifiers held with a key. On the PC Alt wins over Ctrl, and Ctrl
// over Shift, when several are held.
struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};
// From the xterm and kitty modifier parameter (1 + Shift 1, Alt 2, Ctrl 4).
Modifiers ModifiersOfParameter(int parameter);

// The keys of the cursor and editing block.
enum class NavigationKey { Home, Up, PageUp, Left, Center, Right, End, Down, PageDown, Insert, Delete };

// F1..F12 with modifiers.
std::optional<PcKey> FunctionKey(int number, Modifiers modifiers);
std::optional<PcKey> NavigationKeyCode(NavigationKey key, Modifiers modifiers);

// A key that types a character (given as the Unicode code point of the key,
// or of a control key: 8 or 127 Backspace, 9 Tab, 13 Enter, 27 Esc), with
// modifiers: Alt-letter gives its extended code, Ctrl-letter its control
// character, Ctrl-Enter character 10. Typed characters outside ASCII become
// their code page 437 byte; a character the code page cannot show, and a
// combination the PC keyboard has no code for, give nothing.
std::optional<PcKey> TextKey(char32_t codePoint, Modifiers modifiers);

}  // namespace terminal
