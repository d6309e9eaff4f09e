#include "history/band_names.h"

#include <optional>

#include "history/text_fields.h"
#include "logbook/band_table.h"

namespace history {
namespace {

// Every spelling of a band falls into its range, in kHz.
struct BandRange {
  uint64_t low, high;
};
constexpr BandRange Ranges[core::BandCount + 1] = {
    {0, 0},
    {50'000, 54'000},
    {144'000, 148'000},
    {420'000, 450'000},
    {1'200'000, 1'300'000},
    {2'300'000, 2'450'000},
    {3'300'000, 3'500'000},
    {5'600'000, 5'925'000},
    {10'000'000, 10'500'000},
};

// The wavelengths of the bands in mm, as ADIF and the operators name them.
constexpr uint64_t Wavelengths[core::BandCount + 1] = {0, 6000, 2000, 700, 230, 130, 90, 60, 30};

// A decimal number with "," or "." as its point, kept exact: mantissa
// divided by 10 to the decimals.
struct Decimal {
  uint64_t mantissa = 0;
  int decimals = 0;
  // The number times factor, cut to a whole number.
  uint64_t Times(uint64_t factor) const {
    uint64_t value = mantissa * factor;
    for (int i = 0; i < decimals; ++i) value /= 10;
    return value;
  }
};

// The number at the start of text (at most 12 digits, 6 decimals), which
// is taken off it.
std::optional<Decimal> LeadingNumber(std::string_view& text) {
  Decimal number;
  bool point = false;
  int digits = 0;
  while (!text.empty()) {
    char c = text.front();
    if (c >= '0' && c <= '9') {
      if (++digits > 12 || (point && number.decimals == 6)) return std::nullopt;
      number.mantissa = number.mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (point) ++number.decimals;
    } else if ((c == ',' || c == '.') && !point) {
      point = true;
    } else {
      break;
    }
    text.remove_prefix(1);
  }
  if (digits == 0) return std::nullopt;
  return number;
}

int BandOfKilohertz(uint64_t khz) {
  for (int b = 1; b <= core::BandCount; ++b) {
    if (khz >= Ranges[b].low && khz <= Ranges[b].high) return b;
  }
  return 0;
}

int BandOfMillimetres(uint64_t mm) {
  for (int b = 1; b <= core::BandCount; ++b) {
    if (mm == Wavelengths[b]) return b;
  }
  return 0;
}

}  // namespace

int BandOfLabel(std::string_view text) {
  for (int b = 1; b <= core::BandCount; ++b) {
    if (SameIgnoringCase(text, core::BandTable[b].Label)) return b;
  }
  return 0;
}

int BandOfText(std::string_view text) {
  text = Trimmed(text);
  if (int band = BandOfLabel(text); band != 0) return band;
  std::optional<Decimal> number = LeadingNumber(text);
  if (!number) return 0;
  std::string_view unit = Trimmed(text);
  if (unit.empty() || SameIgnoringCase(unit, "MHz")) return BandOfKilohertz(number->Times(1000));
  if (SameIgnoringCase(unit, "GHz") || SameIgnoringCase(unit, "G")) return BandOfKilohertz(number->Times(1'000'000));
  if (SameIgnoringCase(unit, "kHz")) return BandOfKilohertz(number->Times(1));
  if (SameIgnoringCase(unit, "cm")) return BandOfMillimetres(number->Times(10));
  if (SameIgnoringCase(unit, "m")) return BandOfMillimetres(number->Times(1000));
  if (SameIgnoringCase(unit, "mm")) return BandOfMillimetres(number->Times(1));
  return 0;
}

bool ParseBandList(std::string_view list, uint8_t& bands, std::string& error) {
  bands = 0;
  while (true) {
    auto comma = list.find(',');
    std::string_view item = Trimmed(list.substr(0, comma));
    int band = BandOfText(item);
    if (band == 0) {
      error = std::string(item);
      return false;
    }
    bands |= BandBit(band);
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

std::string BandLabels(uint8_t bands) {
  std::string labels;
  for (int b = 1; b <= core::BandCount; ++b) {
    if ((bands & BandBit(b)) == 0) continue;
    if (!labels.empty()) labels += ' ';
    labels += core::BandTable[b].Label;
  }
  return labels;
}

bool BandsOfLabels(std::string_view labels, uint8_t& bands) {
  bands = 0;
  while (!(labels = Trimmed(labels)).empty()) {
    std::string_view word = labels.substr(0, labels.find(' '));
    labels.remove_prefix(word.size());
    int band = BandOfLabel(word);
    if (band == 0) return false;
    bands |= BandBit(band);
  }
  return true;
}

}  // namespace history
