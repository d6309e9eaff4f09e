#pragma once
// Waiting in tests for what runs in real time (a thread, a daemon, another
// process): the condition is polled until it holds or the patience is used
// up. A test that checks that something did NOT happen first waits here for
// a positive sign that the program got that far.
#include <chrono>
#include <thread>

namespace harness {

// True as soon as condition() holds; false when it still does not after
// patience (it is asked once more at the end).
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds patience = std::chrono::seconds(10),
               std::chrono::milliseconds interval = std::chrono::milliseconds(5)) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(interval);
  }
  return condition();
}

}  // namespace harness
