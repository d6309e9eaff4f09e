#include "logbook/call_compare_key.h"

#include <algorithm>

namespace core {

CallKey CallCompareKeyOf(std::string_view call) {
  CallKey key;
  key.length = static_cast<uint8_t>(std::min(call.size(), key.chars.size()));
  std::copy_n(call.begin(), key.length, key.chars.begin());
  for (std::size_t i = key.length; i >= 1; --i) {
    if (key.chars[i - 1] != '/') continue;
    if (i >= 2 && i <= 4) {
      std::copy(key.chars.begin() + static_cast<std::ptrdiff_t>(i), key.chars.begin() + key.length,
                key.chars.begin() + static_cast<std::ptrdiff_t>(i - 1));
      --key.length;
    } else if (i >= 5) {
      key.length = static_cast<uint8_t>(i - 1);
    }
  }
  return key;
}

std::string CallCompareKey(std::string_view call) { return std::string(CallCompareKeyOf(call).View()); }

}  // namespace core
