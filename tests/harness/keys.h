#pragma once
// PC key codes by name, for typing into the machine in tests.
#include <cstdint>

namespace harness {

struct Key {
  uint8_t character;  // 0 for an extended key
  uint8_t scan;       // the scan code of an extended key
};

namespace keys {
inline constexpr Key Enter{13, 0};
inline constexpr Key Esc{27, 0};
inline constexpr Key Backspace{8, 0};
inline constexpr Key Tab{9, 0};
inline constexpr Key Space{' ', 0};
inline constexpr Key CtrlEnter{10, 0};
inline constexpr Key Up{0, 72};
inline constexpr Key Down{0, 80};
inline constexpr Key Left{0, 75};
inline constexpr Key Right{0, 77};
inline constexpr Key Home{0, 71};
inline constexpr Key End{0, 79};
inline constexpr Key PgUp{0, 73};
inline constexpr Key PgDn{0, 81};
inline constexpr Key Ins{0, 82};
inline constexpr Key Del{0, 83};
inline constexpr Key CtrlLeft{0, 115};
inline constexpr Key CtrlRight{0, 116};
inline constexpr Key CtrlHome{0, 119};
inline constexpr Key CtrlEnd{0, 117};
inline constexpr Key CtrlPgUp{0, 132};
inline constexpr Key CtrlPgDn{0, 118};
inline constexpr Key F11{0, 133};
inline constexpr Key F12{0, 134};
// F1..F10 are scans 59..68; Shift 84..93, Ctrl 94..103, Alt 104..113.
constexpr Key F(int n) { return {0, static_cast<uint8_t>(58 + n)}; }
constexpr Key ShiftF(int n) { return {0, static_cast<uint8_t>(83 + n)}; }
constexpr Key CtrlF(int n) { return {0, static_cast<uint8_t>(93 + n)}; }
constexpr Key AltF(int n) { return {0, static_cast<uint8_t>(103 + n)}; }
// Alt-1..Alt-8 are scans 120..127, Alt-0 129.
constexpr Key AltDigit(int n) { return {0, static_cast<uint8_t>(n == 0 ? 129 : 119 + n)}; }
// Alt with a letter: the letter's scan code.
constexpr Key Alt(char letter) {
  constexpr uint8_t scans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  char upper = letter >= 'a' ? static_cast<char>(letter - 'a' + 'A') : letter;
  return {0, scans[upper - 'A']};
}
constexpr Key Ctrl(char letter) {
  char upper = letter >= 'a' ? static_cast<char>(letter - 'a' + 'A') : letter;
  return {static_cast<uint8_t>(upper - 'A' + 1), 0};
}
}  // namespace keys

}  // namespace harness
