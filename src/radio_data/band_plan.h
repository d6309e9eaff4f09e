#pragma once
// The frequencies of the eight bands: where each band lies (its amateur
// allocation, wide enough for every region), the frequency a band is tuned
// to on first use, and the texts frequencies are shown and exported in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace radio {

// Band 1..8 whose allocation holds the frequency; 0 for none.
int BandOfFrequency(int64_t hz);
// Whether the band's allocation holds the frequency.
bool OnBand(int band, int64_t hz);
// The band's usual contest frequency in mode 1 (SSB) or 2 (CW): the band
// table's ADIF frequency of that mode.
int64_t UsualFrequency(int band, int mode);
// The band whose log label ("144", "1G2", "10G") this is, exactly; 0 for none.
int BandOfLabel(std::string_view label);
// A band as the operator names it on the command line: its label in any
// case ("1g2") or its MHz ("1296", "10368"); 0 for none.
int BandOfName(std::string_view name);
// The labels of all bands, for messages: "50, 144, 432, 1G2, ...".
std::string BandLabelList();

// "144.0125" (MHz, up to 6 decimals) in Hz; nothing for any other text.
std::optional<int64_t> ParseMegahertz(std::string_view text);
// MHz as the band table writes it, 5 integer digits and at least 3
// decimals, more only for a frequency between kHz: 00144.300, 10368.20012.
std::string MegahertzText(int64_t hz);
// MHz to whole kHz (rounded down) as notices give them: 144.300, 2144.000.
std::string NoticeMegahertz(int64_t hz);
// Whole kHz (rounded down), as the rig display shows it: 144300.
std::string KilohertzText(int64_t hz);

}  // namespace radio
