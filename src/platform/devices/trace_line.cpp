// A trace of a keying register for tests and measurements: every change
// becomes one line "<CLOCK_MONOTONIC ns> 0x<register> 0x<byte>", for
// example "81234567890 0x3fc 0x03", written with a single write(2) so it is
// in the file at once (and lines of two ports never interleave).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/clock.h"
#include "platform/devices/line_devices.h"

namespace platform {
namespace {

class TraceLine final : public LineDevice {
 public:
  TraceLine(std::string path, uint16_t keyingRegister) : path_(std::move(path)), register_(keyingRegister) {}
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
    if (written == length) return true;
    whyNot = "cannot write: " +
             std::system_category().message(written < 0 ? errno : ENOSPC);
    return false;
  }

  // A trace has no lines to drop.
  void SafeState() override {}

  std::string Describe() const override { return "trace:" + path_; }

 private:
  std::string path_;
  uint16_t register_;
  int fd_ = -1;
  bool openedBefore_ = false;
};

}  // namespace

std::unique_ptr<LineDevice> MakeTraceLine(const std::string& path, uint16_t keyingRegister) {
  return std::make_unique<TraceLine>(path, keyingRegister);
}

}  // namespace platform
