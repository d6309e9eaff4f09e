#pragma once
// Keys as one 16-bit code: the character code (1-255) of an ordinary key,
// the scan code x 256 of an extended one.
#include <cstdint>

#include "platform/key_codes.h"

namespace screen {

constexpr uint16_t ExtendedKeyCode(uint8_t scanCode) { return static_cast<uint16_t>(scanCode << 8); }

inline constexpr uint16_t KeyCodeBackspace = platform::ascii::Backspace;
inline constexpr uint16_t KeyCodeTab = platform::ascii::Tab;
inline constexpr uint16_t KeyCodeEnter = platform::ascii::Enter;
inline constexpr uint16_t KeyCodeEsc = platform::ascii::Esc;
inline constexpr uint16_t KeyCodeUp = ExtendedKeyCode(platform::scan::Up);
inline constexpr uint16_t KeyCodeDown = ExtendedKeyCode(platform::scan::Down);
inline constexpr uint16_t KeyCodeLeft = ExtendedKeyCode(platform::scan::Left);
inline constexpr uint16_t KeyCodeRight = ExtendedKeyCode(platform::scan::Right);
inline constexpr uint16_t KeyCodePgUp = ExtendedKeyCode(platform::scan::PgUp);
inline constexpr uint16_t KeyCodePgDn = ExtendedKeyCode(platform::scan::PgDn);
inline constexpr uint16_t KeyCodeDel = ExtendedKeyCode(platform::scan::Del);

// Waits for one key and returns its code.
uint16_t ReadKeyCode();

inline constexpr bool IsExtendedKeyCode(uint16_t code) { return code > 0xFF; }

}  // namespace screen
