#pragma once
// PC key codes by name, for typing into the machine in tests.
#include <cstdint>

#include "platform/key_codes.h"

namespace harness {

struct Key {
  uint8_t character;  // 0 for an extended key
  uint8_t scan;       // the scan code of an extended key
};

namespace keys {
inline constexpr Key Enter{platform::ascii::Enter, 0};
inline constexpr Key Esc{platform::ascii::Esc, 0};
inline constexpr Key Backspace{platform::ascii::Backspace, 0};
inline constexpr Key Tab{platform::ascii::Tab, 0};
inline constexpr Key Space{' ', 0};
inline constexpr Key CtrlEnter{platform::ascii::CtrlEnter, 0};
inline constexpr Key Up{0, platform::scan::Up};
inline constexpr Key Down{0, platform::scan::Down};
inline constexpr Key Left{0, platform::scan::Left};
inline constexpr Key Right{0, platform::scan::Right};
inline constexpr Key Home{0, platform::scan::Home};
inline constexpr Key End{0, platform::scan::End};
inline constexpr Key PgUp{0, platform::scan::PgUp};
inline constexpr Key PgDn{0, platform::scan::PgDn};
inline constexpr Key Ins{0, platform::scan::Ins};
inline constexpr Key Del{0, platform::scan::Del};
inline constexpr Key CtrlLeft{0, platform::scan::CtrlLeft};
inline constexpr Key CtrlRight{0, platform::scan::CtrlRight};
inline constexpr Key CtrlHome{0, platform::scan::CtrlHome};
inline constexpr Key CtrlEnd{0, platform::scan::CtrlEnd};
inline constexpr Key CtrlPgUp{0, platform::scan::CtrlPgUp};
inline constexpr Key CtrlPgDn{0, platform::scan::CtrlPgDn};
inline constexpr Key F11{0, platform::scan::F11};
inline constexpr Key F12{0, platform::scan::F12};
constexpr Key F(int n) { return {0, platform::scan::FunctionKey(n)}; }
constexpr Key ShiftF(int n) { return {0, platform::scan::ShiftFunctionKey(n)}; }
constexpr Key CtrlF(int n) { return {0, platform::scan::CtrlFunctionKey(n)}; }
constexpr Key AltF(int n) { return {0, platform::scan::AltFunctionKey(n)}; }
constexpr Key AltDigit(int n) { return {0, platform::scan::AltDigit(n)}; }
constexpr Key Alt(char letter) { return {0, platform::scan::AltLetter(letter)}; }
constexpr Key Ctrl(char letter) { return {platform::ascii::Ctrl(letter), 0}; }
}  // namespace keys

}  // namespace harness
