#pragma once
// Code page 437: the character set of every text of the logger. The screen
// shows the IBM glyphs for all 256 codes (including 01h-1Fh and 7Fh), and
// typed Unicode comes back as the code page byte where one exists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

char32_t Cp437ToUnicode(uint8_t code);
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// Whole texts: code page bytes to UTF-8 and back. Code points without a
// code page 437 form become '?'; invalid UTF-8 bytes become '?' one by one.
std::string Cp437ToUtf8(std::string_view text);
std::string Utf8ToCp437(std::string_view text);

}  // namespace platform
