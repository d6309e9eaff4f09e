#pragma once
// A spot as a DX cluster (DX Spider, AR-Cluster, CC Cluster) sends it over
// telnet, one line each:
//
//   DX de DL1XYZ:    144300.0  OK1ABC       JO60RN<TR>JO70FD 599  2130Z JO60
//   DX de G4ABC-#:  1296200.0  PA0ZZZ/P     JO22 CW                1745Z
//
// After "DX de " the spotter and ":", the frequency in kHz, the call, the
// comment, the time (HHMMZ) and on some clusters the spotter's locator. The
// line is outside input: cleaned first, the call taken only when it is a
// call sign, a locator only when it is a full one. The spotted station's
// locator is the second of "LOC<MODE>LOC" in the comment, or else the
// first full locator standing alone there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/short_string.h"

namespace cluster {

inline constexpr std::size_t CommentLimit = 40;

struct Spot {
  int64_t hz = 0;
  int band = 0;                       // 1..8; 0 for a frequency of no band of the log
  platform::ShortString<14> call;
  platform::ShortString<14> spotter;  // as the cluster names it ("G4ABC-#")
  platform::ShortString<6> locator;   // the spotted station's, or empty
  platform::ShortString<4> time;      // HHMM, or empty
  std::string comment;                // at most CommentLimit characters
};

std::optional<Spot> ParseSpotLine(std::string_view line);
// "144300.0", kHz with up to three decimals, in Hz; nothing for anything else.
std::optional<int64_t> KilohertzToHz(std::string_view text);

}  // namespace cluster
