#pragma once
// Text from outside the program (a chat message, a cluster spot) made safe
// to draw and to keep: UTF-8 is read where it is valid and any other byte
// as Latin-1, terminal escape and control sequences are taken out whole
// (ESC [ ... final, ESC ] ... BEL or ST, their 8-bit forms, the two- and
// three-byte escapes), every other control character is dropped (a tab
// becomes a blank), and what is left comes back in code page 437, '?' for
// what the code page lacks. The result holds only bytes 32-126 and
// 128-254, at most limit of them.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::string CleanOutsideText(std::string_view bytes, std::size_t limit);

}  // namespace platform
