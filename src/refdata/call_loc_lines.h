#pragma once
// The lines of CALL_LOC.DAT. Every line ends at CR LF, LF or a lone CR, but
// an entry's BandSet byte, the 15th of its line, may be any byte, 0Ah and 0Dh
// too: a CR or LF there is the BandSet when a line end (or the end of the
// file) follows it, as in every line this program writes ("...\r\r\n",
// "...\n\r\n"); a CR LF there is a line end. A last 1Ah is
// the old end-of-file mark only at the start of a line; at the end of a line
// without its line end it is that entry's BandSet.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_lines.h"

namespace refdata {

inline constexpr std::size_t BandSetIndex = 14;  // from 0
inline constexpr std::size_t EntryLength = 15;

inline platform::TextLines CallLocLines(std::string_view bytes) { return platform::TextLines(bytes, BandSetIndex); }

// Appends the line of an entry (up to 15 characters) with the rest its line
// had (tail), ended by CR LF. A BandSet of 0Ah or 0Dh has to end its line,
// so a tail behind it goes on a line of its own, as a comment.
void AppendCallLocLine(std::string& out, std::string_view entry, std::string_view tail);

}  // namespace refdata
