#pragma once
// The eight bands and the fixed texts of the two modes.
#include <string_view>

namespace core {

struct Band {
  std::string_view Label;        // band log file extension
  std::string_view DisplayText;  // big digits; ":" shows as G
  std::string_view ReportExt;    // printable log extension
  std::string_view AdifFreqCw;
  std::string_view AdifFreqSsb;
};

inline constexpr int BandCount = 8;
// Indexed 1..8 by CurrentBand (entry 0 unused).
inline constexpr Band BandTable[BandCount + 1] = {
    {},
    {"50", "  50", "6M", "00050.090", "00050.200"},
    {"144", " 144", "2M", "00144.050", "00144.250"},
    {"432", " 432", "70C", "00432.050", "00432.250"},
    {"1G2", "1296", "23C", "01296.050", "01296.250"},
    {"2G3", "2320", "13C", "02320.050", "02320.200"},
    {"3G4", "3400", "8C", "03400.050", "03400.200"},
    {"5G6", "5668", "5C", "05668.050", "05668.200"},
    {"10G", " 10:", "3C", "10368.050", "10368.200"},
};

// Modes: 1 SSB, 2 CW.
inline constexpr int ModeSsb = 1;
inline constexpr int ModeCw = 2;
inline constexpr std::string_view ModeText[3] = {"", "SSB", "CW "};
inline constexpr std::string_view DefaultReport[3] = {"", "59 ", "599"};
inline constexpr std::string_view AuroraReport[3] = {"", "59A", "59A"};

}  // namespace core
