#pragma once
// The console thread: the program's front-end in a real terminal. It waits
// in poll() for terminal input, for the video memory's doorbell, for a
// resize and for the few timeouts it needs (a lone Esc, the blink phase,
// polling Caps Lock where nothing better reports it). Keys go into the PC
// key queue, Caps Lock into the keyboard flags, and the screen is drawn as
// soon as it changed. Idle, it sleeps. When the key queue is full it keeps
// the keys it decoded and reads no more from the terminal (the rest waits
// in the terminal's buffer) until the foreground has made room.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/doorbell.h"
#include "terminal/caps_lock.h"
#include "terminal/key_decoder.h"
#include "terminal/renderer.h"

namespace terminal {

// Blocks the resize signal (SIGWINCH) in the calling thread. Call it before
// any thread starts, so that every thread inherits the mask and the
// console alone receives the signal.
void BlockResizeSignal();

struct ConsoleOptions {
  // Where the keyboard LEDs are found (a test gives its own).
  std::string ledsDirectory = "/sys/class/leds";
  // Whether the terminal is on another machine (then its LEDs say nothing);
  // found from the environment (ssh) unless given.
  std::optional<bool> remoteSession;
  // Whether to draw the PC colours as 24-bit colours; found from the
  // environment (COLORTERM) unless given.
  std::optional<bool> trueColour;
};

class Console {
 public:
  static constexpr int64_t BlinkHalfPeriodMs = 250;

  explicit Console(ConsoleOptions options = {}) : options_(std::move(options)) {}
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Takes over the terminal and starts the thread. Input may be a pipe;
  // output must be a terminal (false with the reason otherwise). Stop() is
  // also registered as an exit procedure.
  bool Start(int inputFd, int outputFd, std::string& reason);
  // Start on the program's standard input and output.
  bool StartOnStandardStreams(std::string& reason);
  // Stops the thread and restores the terminal; does nothing when stopped.
  void Stop();

 private:
  void Run();
  void ReadInput(int64_t nowMs);
  void Handle(const std::vector<InputEvent>& events);
  void QueueKeys();
  void ReportCapsLock(bool on, bool fromKeys, bool switched = false);
  void ForgetKeysCapsLock();
  void Resized();
  void Draw();
  std::optional<int64_t> NextWakeMs() const;
  void FollowCapsLockWanted(int64_t nowMs);

  const ConsoleOptions options_;
  std::mutex stopMutex_;
  std::thread thread_;
  platform::Doorbell screenBell_;
  platform::Doorbell stopBell_;
  platform::Doorbell keyRoomBell_;
  platform::Doorbell capsWantedBell_;
  int resizeFd_ = -1;
  int inputFd_ = -1;
  int outputFd_ = -1;
  bool inputIsTerminal_ = false;

  // Console thread only.
  bool inputOpen_ = true;
  KeyDecoder decoder_;
  std::deque<PcKey> heldKeys_;  // decoded, waiting for room in the key queue
  Renderer renderer_;
  CapsLockReader capsLock_;
  std::optional<bool> reportedCapsLock_;
  bool blinkOn_ = true;
  std::optional<int64_t> nextBlinkMs_;
  std::optional<int64_t> nextCapsPollMs_;
  bool redraw_ = true;
};

}  // namespace terminal
