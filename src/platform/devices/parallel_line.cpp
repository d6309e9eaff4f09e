// A parallel port through ppdev, behind an LPT port's control register.
// PPWCONTROL takes the same byte as the PC's base + 2 register, so the
// register goes out unchanged: bit 3 SELECT IN is the key (cleared = down),
// bit 1 AUTO FEED the PTT (cleared = transmit), bit 0 STROBE, bit 2 INIT.
// The port is claimed exclusively, so no printer driver or other program
// moves its lines while the logger keys.
#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/devices/line_devices.h"

namespace platform {
namespace {

constexpr uint8_t StrobeBit = 0x01;
constexpr uint8_t AutoFeedBit = 0x02;
constexpr uint8_t SelectInBit = 0x08;
// INIT high and SELECT IN set: the control register of an idle port.
constexpr uint8_t IdleControl = 0x0C;

std::string SystemMessage(int error) { return std::system_category().message(error); }

std::string OpenFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "no such device";
    case ENXIO:
    case ENODEV:
      return "no such device (ppdev loaded?)";
    case EBUSY:
      return "busy (another program)";
    case EACCES:
    case EPERM:
      return "no permission (group lp)";
    case EISDIR:
      return "not a parallel port";
    default:
      return "cannot open: " + SystemMessage(error);
  }
}

// ppdev answers ENXIO both when the port is gone and when another driver
// (the printer driver lp) or program holds it; a port the kernel knows is
// listed under /proc/sys/dev/parport by the minor number of its node.
bool KernelKnowsPort(int fd) {
  struct stat node {};
  if (fstat(fd, &node) != 0) return false;
  std::string entry = "/proc/sys/dev/parport/parport" + std::to_string(minor(node.st_rdev));
  struct stat info {};
  return stat(entry.c_str(), &info) == 0;
}

std::string ClaimFailure(int fd, int error) {
  if (error == ENOTTY || error == EINVAL) return "not a parallel port";
  if (error == ENXIO) return KernelKnowsPort(fd) ? "busy (printer driver or another program)"
                                                 : "no such device";
  return "cannot claim: " + SystemMessage(error);
}

class ParallelLine final : public LineDevice {
 public:
  explicit ParallelLine(std::string path) : path_(std::move(path)) {}
  ~ParallelLine() override {
    if (fd_ < 0) return;
    ioctl(fd_, PPRELEASE);
    close(fd_);
  }
  ParallelLine(const ParallelLine&) = delete;
  ParallelLine& operator=(const ParallelLine&) = delete;

  bool Open(std::string& whyNot) override;
  bool Apply(uint8_t registerValue, std::string& whyNot) override;
  void SafeState() override;
  GuardedLine Guarded() const override { return {fd_, GuardedKind::Parallel}; }
  std::string Describe() const override { return path_; }

 private:
  std::string path_;
  int fd_ = -1;  // written by Open, while the device is not live
  std::atomic<uint8_t> lastControl_{IdleControl};
};

bool ParallelLine::Open(std::string& whyNot) {
  // Tried again after a failure: let go of the port first.
  if (fd_ >= 0) {
    ioctl(fd_, PPRELEASE);
    close(std::exchange(fd_, -1));
  }
  int fd = open(path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    whyNot = OpenFailure(errno);
    return false;
  }
  if (ioctl(fd, PPEXCL) != 0 || ioctl(fd, PPCLAIM) != 0) {
    whyNot = ClaimFailure(fd, errno);
    close(fd);
    return false;
  }
  uint8_t control = IdleControl;
  if (ioctl(fd, PPRCONTROL, &control) == 0) lastControl_ = control;
  fd_ = fd;
  return true;
}

bool ParallelLine::Apply(uint8_t registerValue, std::string& whyNot) {
  if (ioctl(fd_, PPWCONTROL, &registerValue) != 0) {
    int error = errno;
    whyNot = error == EIO || error == ENODEV || error == ENXIO ? "stopped answering"
                                                               : "the lines cannot be set: " + SystemMessage(error);
    return false;
  }
  lastControl_ = registerValue;
  return true;
}

// Key up (SELECT IN set), PTT receive (AUTO FEED set), STROBE at its idle
// level (bit cleared); INIT as it was. Async-signal-safe: one ioctl.
void ParallelLine::SafeState() {
  uint8_t control = static_cast<uint8_t>((lastControl_.load() | SelectInBit | AutoFeedBit) & ~StrobeBit);
  ioctl(fd_, PPWCONTROL, &control);
  lastControl_.store(control);
}

}  // namespace

std::unique_ptr<LineDevice> MakeParallelLine(const std::string& path) { return std::make_unique<ParallelLine>(path); }

}  // namespace platform
