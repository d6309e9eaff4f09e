#pragma once
// Where the console reads the Caps Lock state from, best first: the kitty
// protocol's lock bits (they come with the keys), the Linux console's
// keyboard flags (KDGKBLED, only on a virtual terminal), the keyboard LEDs
// under /sys/class/leds (on the machine itself, not over ssh). The last two
// are polled; with none of them the state is not known.
#include <optional>
#include <string>
#include <vector>

namespace terminal {

class CapsLockReader {
 public:
  enum class Source { None, Kitty, ConsoleFlags, KeyboardLeds };
  static constexpr int PollIntervalMs = 50;

  CapsLockReader() = default;
  ~CapsLockReader();
  CapsLockReader(const CapsLockReader&) = delete;
  CapsLockReader& operator=(const CapsLockReader&) = delete;

  // Picks the polled source for this terminal. ledsDirectory is where the
  // LED class lives (a test gives its own); remote: the terminal is not on
  // this machine (ssh), so its LEDs say nothing.
  void Open(int terminalFd, const std::string& ledsDirectory = "/sys/class/leds", bool remote = false);
  // The terminal reports the lock itself: polling stops.
  void UseKittyReports();

  Source CurrentSource() const { return source_; }
  bool NeedsPolling() const { return source_ == Source::ConsoleFlags || source_ == Source::KeyboardLeds; }
  // Reads the polled source: on or off, nothing when it cannot be read.
  std::optional<bool> Poll();

  // True when the program runs over ssh.
  static bool RemoteSession();

 private:
  void CloseLeds();

  Source source_ = Source::None;
  int terminalFd_ = -1;
  std::vector<int> ledFds_;
};

}  // namespace terminal
