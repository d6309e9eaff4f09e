#include "platform/format.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

std::string PadLeft(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text;
  std::string padded(static_cast<std::size_t>(width) - text.size(), ' ');
  padded += text;
  return padded;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string FormatInt(int64_t value, int width) { return PadLeft(std::to_string(value), width); }

std::string FormatFixed(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  double scale = std::pow(10.0, decimals);
  double scaled = std::round(value * scale);  // halves away from zero
  char text[64];
  if (std::fabs(scaled) < 9e18) {
    auto whole = static_cast<int64_t>(scaled);
    bool negative = whole < 0;
    uint64_t magnitude = negative ? static_cast<uint64_t>(-(whole + 1)) + 1 : static_cast<uint64_t>(whole);
    auto unit = static_cast<uint64_t>(scale);
    std::string result = negative ? "-" : "";
    result += std::to_string(magnitude / unit);
    if (decimals > 0) {
      std::string fraction = std::to_string(magnitude % unit);
      result += '.';
      result.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
      result += fraction;
    }
    return PadLeft(result, width);
  }
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return PadLeft(text, width);
}

std::string FormatScientific(double value, int width) {
  int digits = width - 7;
  if (digits < 1) digits = 1;
  if (digits > 10) digits = 10;
  char text[64];
  std::snprintf(text, sizeof text, "%.*E", digits, value);
  std::string result = text[0] == '-' ? "" : " ";
  result += text;
  return PadLeft(result, width);
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  std::string copy(text);
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(copy.c_str(), &end, 10);
  if (errno != 0 || end != copy.c_str() + copy.size()) return std::nullopt;
  // strtoll takes leading blanks after a sign and a leading "+"; a digit must follow the sign.
  std::size_t first = copy[0] == '+' || copy[0] == '-' ? 1 : 0;
  if (first >= copy.size() || copy[first] < '0' || copy[first] > '9') return std::nullopt;
  return value;
}

std::optional<double> ParseReal(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  std::string copy(text);
  std::size_t first = copy[0] == '+' || copy[0] == '-' ? 1 : 0;
  if (first >= copy.size() || !((copy[first] >= '0' && copy[first] <= '9') || copy[first] == '.')) {
    return std::nullopt;
  }
  for (char c : copy) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return std::nullopt;
  }
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  if (errno != 0 || end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace platform
