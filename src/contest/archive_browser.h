#pragma once
// The list of the contests already in the working directory, shown at
// start-up when no contest name was given: the names of the files matching
// a pattern, five to a row, and the free space of the drive below them.
#include <cstdint>
#include <string_view>

namespace contest {

// Opens the framed list window from column x1 to x2, starting at row y1,
// and leaves it open: the caller asks for the name on the returned row (the
// one below the window) and closes the window afterwards. More than 60
// names are shown in pages of 60, a key between them.
int ShowArchive(int x1, int y1, int x2, std::string_view pattern, uint8_t titleAttr, uint8_t frameAttr);

}  // namespace contest
