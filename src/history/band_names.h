#pragma once
// Bands as other logs spell them: "144 MHz", "145 MHz", "1,3 GHz", "10 GHz"
// (EDI), "2m", "70cm" (ADIF BAND), "432.200" (ADIF FREQ, in MHz), and the
// band log labels ("1G2", "10G").
#include <cstdint>
#include <string>
#include <string_view>

namespace history {

// The band (1..8 of the BandTable) a text names, 0 when it names none of
// them. A number without a unit is in MHz.
int BandOfText(std::string_view text);
// The band whose band log label ("144", "1G2", "10G") the text is, in any
// case; 0 for none.
int BandOfLabel(std::string_view text);

// The BandSet bit of a band 1..8.
inline uint8_t BandBit(int band) { return static_cast<uint8_t>(1u << (band - 1)); }

// "144,432,1G2": the BandSet of the bands named, separated by commas; false
// with the text that names no band.
bool ParseBandList(std::string_view list, uint8_t& bands, std::string& error);

// The bands of a BandSet as labels separated by blanks ("144 432 1G2"),
// and back (false when any word is no band label).
std::string BandLabels(uint8_t bands);
bool BandsOfLabels(std::string_view labels, uint8_t& bands);

}  // namespace history
