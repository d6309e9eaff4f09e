#pragma once
// Keys as one 16-bit code: the character code (1-255) of an ordinary key,
// the scan code x 256 of an extended one.
#include <cstdint>

namespace screen {

inline constexpr uint16_t KeyCodeBackspace = 8;
inline constexpr uint16_t KeyCodeTab = 9;
inline constexpr uint16_t KeyCodeEnter = 13;
inline constexpr uint16_t KeyCodeEsc = 27;
inline constexpr uint16_t KeyCodeUp = 0x4800;
inline constexpr uint16_t KeyCodeDown = 0x5000;
inline constexpr uint16_t KeyCodeLeft = 0x4B00;
inline constexpr uint16_t KeyCodeRight = 0x4D00;
inline constexpr uint16_t KeyCodeDel = 0x5300;

// Waits for one key and returns its code.
uint16_t ReadKeyCode();

inline constexpr bool IsExtendedKeyCode(uint16_t code) { return code > 0xFF; }

}  // namespace screen
