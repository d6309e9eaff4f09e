#pragma once
// How the duplicate check, and every claim, tells two stations apart.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The base call of a call sign as the contest rules count stations: the
// call without the prefix or suffix designators added to it with "/", so
// that OE/DL1ABC, DL1ABC/P, DL1ABC/MM and DL1ABC are one station. Of the
// parts between the "/" (of the first 14 characters) the base is the
// longest that looks like a call: a letter and a digit, and a letter at
// its end (HB9/OK1A gives OK1A, KH6/W1A gives W1A); without such a part,
// the longest with a letter and a digit (OE/DR2006 gives DR2006); without
// one of those, the longest part. Equal lengths: the first. Empty for a
// call with nothing but "/" (or nothing), which is no station.
std::string CallCompareKey(std::string_view call);
// The same key in place, for comparing many calls without allocating.
struct CallKey {
  std::array<char, 14> chars{};
  uint8_t length = 0;
  std::string_view View() const { return {chars.data(), length}; }
  bool Empty() const { return length == 0; }
  friend bool operator==(const CallKey& a, const CallKey& b) { return a.View() == b.View(); }
};
CallKey CallCompareKeyOf(std::string_view call);

}  // namespace core
