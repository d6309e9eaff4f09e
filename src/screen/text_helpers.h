#pragma once
// Text routines many parts of the logger share. Texts are code page 437
// bytes; upper-casing touches only the letters a-z.
#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

// The value rounded to the nearest whole number (halves away from zero),
// right-aligned in width characters (longer when it needs more).
std::string RealToText(double value, int width);

// The text followed by blanks up to width characters; a longer text uncut.
std::string Padded(std::string_view text, std::size_t width);
// The text without its leading and trailing blanks.
std::string Trimmed(std::string_view text);

// text without any occurrence of c.
std::string RemoveChar(std::string_view text, char c);

// a-z turned to A-Z; every other byte unchanged.
std::string UpperAscii(std::string_view text);
uint8_t UpperAsciiChar(uint8_t c);

// The bytes a typed line may hold when it goes into a file: codes 32-126
// and 128-254 (no control bytes, no 127, no 255).
constexpr bool StorableCharacter(uint8_t c) { return (c >= 32 && c <= 126) || (c >= 128 && c <= 254); }

}  // namespace screen
