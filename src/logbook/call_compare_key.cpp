#include "logbook/call_compare_key.h"

#include <algorithm>

namespace core {
namespace {

constexpr std::size_t KeyWidth = 14;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// How much a part between the "/" looks like a call: 2 a letter and a
// digit and a letter at the end (DL1ABC), 1 a letter and a digit (HB9,
// DR2006), 0 neither (P, MM, 2).
int Shape(std::string_view part) {
  bool letter = std::any_of(part.begin(), part.end(), IsLetter);
  bool digit = std::any_of(part.begin(), part.end(), IsDigit);
  if (!letter || !digit) return 0;
  return IsLetter(part.back()) ? 2 : 1;
}

}  // namespace

CallKey CallCompareKeyOf(std::string_view call) {
  call = call.substr(0, std::min(call.size(), KeyWidth));
  std::string_view best;
  int bestShape = -1;
  for (std::size_t start = 0; start <= call.size();) {
    std::size_t end = std::min(call.find('/', start), call.size());
    std::string_view part = call.substr(start, end - start);
    if (!part.empty()) {
      int shape = Shape(part);
      if (shape > bestShape || (shape == bestShape && part.size() > best.size())) {
        best = part;
        bestShape = shape;
      }
    }
    start = end + 1;
  }
  CallKey key;
  key.length = static_cast<uint8_t>(best.size());
  std::copy(best.begin(), best.end(), key.chars.begin());
  return key;
}

std::string CallCompareKey(std::string_view call) { return std::string(CallCompareKeyOf(call).View()); }

}  // namespace core
