#pragma once
// How long a client waits before it connects again: the first wait after a
// loss, then twice as long each time up to the longest; after a connection
// that was well established (logged in) it starts over.
#include <algorithm>
#include <chrono>

namespace platform {

class RetryBackoff {
 public:
  RetryBackoff(std::chrono::milliseconds first, std::chrono::milliseconds longest)
      : first_(first), longest_(longest), next_(first) {}

  // The wait before the next attempt; each call doubles the one after it.
  std::chrono::milliseconds Next() {
    std::chrono::milliseconds wait = next_;
    next_ = std::min(next_ * 2, longest_);
    return wait;
  }
  void Reset() { next_ = first_; }

 private:
  std::chrono::milliseconds first_, longest_, next_;
};

}  // namespace platform
