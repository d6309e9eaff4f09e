#include "screen/text_helpers.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"

namespace screen {

std::string RealToText(double value, int width) {
  // Out of the range of a 64-bit whole number there is nothing sensible to
  // show; such values are written as the nearest end of that range.
  constexpr double Limit = 9.2e18;
  double rounded = std::isnan(value) ? 0.0 : std::round(std::clamp(value, -Limit, Limit));
  return platform::FormatInt(static_cast<int64_t>(rounded), width);
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string RemoveChar(std::string_view text, char c) {
  std::string result;
  result.reserve(text.size());
  for (char t : text) {
    if (t != c) result += t;
  }
  return result;
}

uint8_t UpperAsciiChar(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(UpperAsciiChar(static_cast<uint8_t>(c)));
  return result;
}

}  // namespace screen
