// A trace of a keying register for tests and measurements: every change
// becomes one line "<CLOCK_MONOTONIC ns> 0x<register> 0x<byte>", for
// example "81234567890 0x3fc 0x03", written with a single write(2) so it is
// in the file at once (and lines of two ports never interleave). Dropping
// the lines on the crash path is such a change too, and the keying
// guardian writes its release of the lines as a line of its own ending in
// " guardian" ("81234567950 0x3fc 0x00 guardian").
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/clock.h"
#include "platform/devices/line_devices.h"
#include "platform/devices/trace_format.h"

namespace platform {
namespace {

class TraceLine final : public LineDevice {
 public:
  TraceLine(std::string path, uint16_t keyingRegister)
      : path_(std::move(path)), register_(keyingRegister), parallel_(IsParallelRegister(keyingRegister)) {}
  ~TraceLine() override {
    if (fd_ >= 0) close(fd_);
  }
  TraceLine(const TraceLine&) = delete;
  TraceLine& operator=(const TraceLine&) = delete;

  bool Open(std::string& whyNot) override {
    if (path_.empty()) {
      whyNot = "needs a file name (trace:FILE)";
      return false;
    }
    // A trace tried again after a failure goes on after what it has.
    if (fd_ >= 0) close(std::exchange(fd_, -1));
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (openedBefore_ ? O_APPEND : O_TRUNC), 0644);
    if (fd_ < 0) {
      whyNot = "cannot create: " + std::system_category().message(errno);
      return false;
    }
    openedBefore_ = true;
    return true;
  }

  bool Apply(uint8_t registerValue, std::string& whyNot) override {
    char line[64];
    int length = std::snprintf(line, sizeof line, "%lld 0x%x 0x%02x\n", static_cast<long long>(MonotonicNanoseconds()),
                               static_cast<unsigned>(register_), static_cast<unsigned>(registerValue));
    ssize_t written = write(fd_, line, static_cast<size_t>(length));
    last_.store(registerValue);
    if (written == length) return true;
    whyNot = "cannot write: " +
             std::system_category().message(written < 0 ? errno : ENOSPC);
    return false;
  }

  // The lines dropped as a port drops them, recorded when that changes
  // them. Async-signal-safe.
  void SafeState() override {
    int last = last_.load();
    if (last < 0) return;
    uint8_t released = Released(static_cast<uint8_t>(last));
    if (released == last) return;
    char line[TraceLineSize];
    std::size_t length = FormatTraceLine(line, MonotonicNanoseconds(), register_, released, "");
    ssize_t written = write(fd_, line, length);
    (void)written;
    last_.store(released);
  }

  // The guardian releases the lines of the register as the port's power-on
  // value has them.
  GuardedLine Guarded() const override {
    return {fd_, GuardedKind::Trace, register_, Released(parallel_ ? ParallelPowerOn : 0x00)};
  }

  std::string Describe() const override { return "trace:" + path_; }

 private:
  static bool IsParallelRegister(uint16_t keyingRegister) {
    for (int number = 1; number <= 3; ++number) {
      if (KeyingRegister(PortKind::Lpt, number) == keyingRegister) return true;
    }
    return false;
  }
  // Serial: DTR (bit 0) and RTS (bit 1) down. Parallel: SELECT IN (bit 3)
  // and AUTO FEED (bit 1) set, STROBE (bit 0) at its idle level.
  uint8_t Released(uint8_t value) const {
    return parallel_ ? static_cast<uint8_t>((value | 0x0A) & ~0x01) : static_cast<uint8_t>(value & ~0x03);
  }
  static constexpr uint8_t ParallelPowerOn = 0x0C;

  std::string path_;
  uint16_t register_;
  bool parallel_;
  int fd_ = -1;
  bool openedBefore_ = false;
  std::atomic<int> last_{-1};  // the register as last written; -1 before
};

}  // namespace

std::unique_ptr<LineDevice> MakeTraceLine(const std::string& path, uint16_t keyingRegister) {
  return std::make_unique<TraceLine>(path, keyingRegister);
}

}  // namespace platform
