#include <cstdint>
#include <cstring>
#include <string>

#include "logbook/band_table.h"
#include "logbook/contest_header.h"

namespace core {

std::string HeaderFileName() { return ContestName.Str() + ".PAR"; }

std::string BandLogFileName(int band) {
  // Only bands 1..8 have files; anything else is taken as the default band.
  if (band < 1 || band > BandCount) band = 2;
  return ContestName.Str() + "." + std::string(BandTable[band].Label);
}

bool ValidFileName(std::string_view text) {
  // The name becomes the stem of several files: it may hold no blank, no
  // character DOS reserves for paths, wildcards and lists, and no control
  // byte, so it can never name a file outside the working directory.
  constexpr const char* Refused = " ()*+,./:;<=>?[\\]\"|";
  if (text.empty()) return false;
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    if (byte < 32 || byte == 127 || std::strchr(Refused, c) != nullptr) return false;
  }
  return true;
}

}  // namespace core
