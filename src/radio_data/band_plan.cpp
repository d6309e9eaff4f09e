/*
 * Maps frequencies, labels and operator input to the bands 1..8 and turns frequencies into text
 * and back, in whole Hz throughout. The edge table decides what counts as on a band; the lookups
 * scan it or the band table from band 1 up and give 0 when nothing fits. ParseMegahertz also reads
 * the band table's own frequency texts for UsualFrequency, so the table must keep to the notation
 * it accepts.
 */
#include "radio_data/band_plan.h"

#include <cstdio>

#include "logbook/band_table.h"
#include "screen/text_helpers.h"

namespace radio {
namespace {

// Entry 0 of the table below stays empty, because bands count from 1 and 0 means none.
struct BandEdges {
  int64_t lowHz = 0;
  int64_t highHz = 0;  // inclusive
};

// Indexed like the band table. Generous edges: the allocations of all
// three regions, so a rig tuned anywhere on a band counts as on it.
constexpr BandEdges Edges[core::BandCount + 1] = {
    {},
    {50'000'000, 54'000'000},
    {144'000'000, 148'000'000},
    {420'000'000, 450'000'000},
    {1'240'000'000, 1'300'000'000},
    {2'300'000'000, 2'450'000'000},
    {3'300'000'000, 3'500'000'000},
    {5'650'000'000, 5'925'000'000},
    {10'000'000'000, 10'500'000'000},
};

bool Digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool OnBand(int band, int64_t hz) {
  return band >= 1 && band <= core::BandCount && hz >= Edges[band].lowHz && hz <= Edges[band].highHz;
}

int BandOfFrequency(int64_t hz) {
  for (int band = 1; band <= core::BandCount; ++band) {
    if (OnBand(band, hz)) return band;
  }
  return 0;
}

int64_t UsualFrequency(int band, int mode) {
  if (band < 1 || band > core::BandCount) return 0;
  const core::Band& entry = core::BandTable[band];
  return ParseMegahertz(mode == core::ModeCw ? entry.AdifFreqCw : entry.AdifFreqSsb).value_or(0);
}

int BandOfLabel(std::string_view label) {
  for (int band = 1; band <= core::BandCount; ++band) {
    if (label == core::BandTable[band].Label) return band;
  }
  return 0;
}

int BandOfName(std::string_view name) {
  if (int band = BandOfLabel(screen::UpperAscii(name))) return band;
  // Six digits at most keep stoll and the product in range. Labels were tried first; 1296 is none,
  // so it becomes 1'296'000'000 Hz, which lies between 1'240 and 1'300 MHz.
  if (!Digits(name) || name.size() > 6) return 0;
  // A band named by its MHz: any frequency of the band, such as 1296 or 10368.
  return BandOfFrequency(std::stoll(std::string(name)) * 1'000'000);
}

std::string BandLabelList() {
  std::string labels;
  for (int band = 1; band <= core::BandCount; ++band) {
    if (band > 1) labels += ", ";
    labels += core::BandTable[band].Label;
  }
  return labels;
}

std::optional<int64_t> ParseMegahertz(std::string_view text) {
  auto dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (!Digits(whole) || whole.size() > 6) return std::nullopt;
  // A dot needs digits after it: "144." is refused.
  if (dot != std::string_view::npos && (!Digits(fraction) || fraction.size() > 6)) return std::nullopt;
  int64_t hz = std::stoll(std::string(whole)) * 1'000'000;
  // The first decimal is worth 100 kHz, each further one a tenth of the one before: 144.0125 gives
  // 144'000'000 + 10'000 + 2'000 + 500 = 144'012'500.
  int64_t scale = 100'000;
  for (char c : fraction) {
    hz += (c - '0') * scale;
    scale /= 10;
  }
  return hz;
}

std::string MegahertzText(int64_t hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%05lld.%06lld", static_cast<long long>(hz / 1'000'000),
                static_cast<long long>(hz % 1'000'000));
  // Trailing zeros go until three decimals are left: 10368.200120 becomes 10368.20012, and
  // 00144.300000 becomes 00144.300.
  std::string result = text;
  while (result.size() > result.find('.') + 4 && result.back() == '0') result.pop_back();
  return result;
}

std::string NoticeMegahertz(int64_t hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(hz / 1'000'000),
                static_cast<long long>(hz / 1000 % 1000));
  return text;
}

std::string KilohertzText(int64_t hz) { return std::to_string(hz / 1000); }

}  // namespace radio
