#pragma once
// The lines of CALL_LOC.DAT as the file has them. An entry's BandSet byte
// may be any byte, so line ends need care:
//  - a file of CR LF lines splits only at CR LF (a BandSet of 0Ah or 0Dh
//    stays in its line: "...\r\r\n" is a line ending in 0Dh);
//  - a file without any CR LF is a file of LF lines and splits at LF (the
//    rule of every text file of the program). A file this program wrote
//    always reads back line for line; only a file of LF lines holding a
//    BandSet of 0Dh is taken for a CR LF file, since its bytes say so;
//  - a last 1Ah is the old end-of-file mark only at the start of a line; at
//    the end of a line without its line end it is that entry's BandSet;
//  - a missing last line end is fine.
#include <string>
#include <string_view>
#include <vector>

namespace refdata {

std::vector<std::string> SplitCallLocLines(std::string_view bytes);

}  // namespace refdata
