#pragma once
// How the duplicate check tells two call signs apart.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The call sign as the duplicate check compares it: at most its first 14
// characters, a short prefix joined to the call (a "/" at position 2..4
// goes) and a suffix dropped (from a "/" at position 5..14 on). A "/" at
// position 1 stays.
std::string CallCompareKey(std::string_view call);
// The same key in place, for comparing many calls without allocating.
struct CallKey {
  std::array<char, 14> chars{};
  uint8_t length = 0;
  std::string_view View() const { return {chars.data(), length}; }
  friend bool operator==(const CallKey& a, const CallKey& b) { return a.View() == b.View(); }
};
CallKey CallCompareKeyOf(std::string_view call);

}  // namespace core
