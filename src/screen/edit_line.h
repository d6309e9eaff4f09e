#pragma once
// The line editor of the CW message buffers: a line of at most width
// characters with an underscore as its cursor, in a field of width + 1
// cells painted as empty field area.
#include <string>
#include <string_view>

namespace screen {

// Reads a line at window position (x, y). The first storable key replaces
// the preset; Enter first accepts it, and a first Backspace or extended key
// leaves it untouched. Backspace removes the last character, extended keys
// discard themselves and all pending keys, typing past width scrolls the
// text left. Only codes 32-126 and 128-254 are taken, as the line goes into
// a setup file. Esc at any time gives an empty text. The cursor shape is
// the caller's business.
std::string EditLine(int x, int y, int width, std::string_view preset);

}  // namespace screen
