#pragma once
// A station the operator picked in the chat window or the band map, for the
// entry line: its call is a call sign and its locator a full locator or
// empty (both were checked when they came in).
#include <cstdint>
#include <string>

namespace net_windows {

struct PickedStation {
  std::string call;
  std::string locator;
  int band = 0;     // a spot's band; 0 from the chat
  int64_t hz = 0;   // a spot's frequency; 0 from the chat
};

}  // namespace net_windows
