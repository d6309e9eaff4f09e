#pragma once
// A session's other side in the tests: the lines it sent, and a clock the
// test moves.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/line_link.h"

namespace net_testing {

class RecordingWriter final : public platform::LineWriter {
 public:
  bool SendLine(std::string_view text) override {
    sent.emplace_back(text);
    return true;
  }
  std::vector<std::string> TakeSent() { return std::exchange(sent, {}); }
  std::vector<std::string> sent;
};

struct TestClock {
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
  auto Function() {
    return [this] { return now; };
  }
};

}  // namespace net_testing
