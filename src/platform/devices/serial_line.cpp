// A serial device node behind a COM port's modem control register: bit 0
// of the register is DTR (the key), bit 1 RTS (the PTT). OUT2 and the
// other bits have no line on a USB or built-in serial port, so they are
// ignored.
//
// Linux raises DTR and RTS on every open, and nothing can stop it; so the
// device is opened once, the lines are dropped at once, and the file stays
// open to the end. HUPCL stays set: when the last descriptor closes, even
// in a killed process, the kernel drops both lines.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/devices/line_devices.h"

namespace platform {
namespace {

constexpr uint8_t DtrBit = 0x01;
constexpr uint8_t RtsBit = 0x02;
constexpr int BothLines = TIOCM_DTR | TIOCM_RTS;

std::string SystemMessage(int error) { return std::system_category().message(error); }

// Why open(2) refused the device node, in the operator's words.
std::string OpenFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
      return "no such device";
    case EBUSY:
      return "busy (another program)";
    case EACCES:
    case EPERM:
      return "no permission (group dialout)";
    case EISDIR:
      return "not a serial device";
    case EIO:
      return "no serial port answers there";
    default:
      return "cannot open: " + SystemMessage(error);
  }
}

// Why a line could not be set on a device that was working.
std::string LineFailure(int error) {
  if (error == EIO || error == ENODEV || error == ENXIO) return "gone (unplugged?)";
  return "lines cannot be set: " + SystemMessage(error);
}

// Drops both lines and closes a descriptor that will not be kept.
void DropAndClose(int fd) {
  int lines = BothLines;
  ioctl(fd, TIOCMBIC, &lines);
  close(fd);
}

class SerialLine final : public LineDevice {
 public:
  explicit SerialLine(std::string path) : path_(std::move(path)) {}
  ~SerialLine() override {
    if (fd_ >= 0) DropAndClose(fd_);
  }
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  bool Open(std::string& whyNot) override;
  bool Apply(uint8_t registerValue, std::string& whyNot) override;
  void SafeState() override;
  GuardedLine Guarded() const override { return {fd_, GuardedKind::Serial}; }
  std::string Describe() const override { return path_; }

 private:
  std::string path_;
  int fd_ = -1;                  // written by Open, while the device is not live
  std::atomic<int> linesUp_{0};  // TIOCM_DTR and TIOCM_RTS as last set
};

bool SerialLine::Open(std::string& whyNot) {
  // Tried again after a failure: the old descriptor would keep the node of
  // an unplugged adapter from being given to it again.
  if (fd_ >= 0) DropAndClose(std::exchange(fd_, -1));
  int fd = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    whyNot = OpenFailure(errno);
    return false;
  }
  // The open has just raised DTR and RTS: the transmitter may be keyed now.
  int lines = BothLines;
  if (ioctl(fd, TIOCMBIC, &lines) != 0) {
    int error = errno;
    close(fd);
    whyNot = error == ENOTTY || error == EINVAL ? "not a serial device" : LineFailure(error);
    return false;
  }
  // Serial programs that want a port to themselves take this lock; one that
  // holds it is keying or talking through the port. Our open raised its
  // lines as well; on a keying port down is the safe side.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    DropAndClose(fd);
    whyNot = error == EWOULDBLOCK ? "busy (another program)" : "cannot lock: " + SystemMessage(error);
    return false;
  }
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) {
    int error = errno;
    DropAndClose(fd);
    whyNot = error == ENOTTY ? "not a serial device" : "cannot set up: " + SystemMessage(error);
    return false;
  }
  // Raw, no modem control by the driver (hardware flow control would move
  // RTS by itself), hang up on the last close. The speed stays as it was:
  // leaving B0 would raise the lines again.
  cfmakeraw(&mode);
  mode.c_cflag |= CLOCAL | HUPCL | CREAD;
  mode.c_cflag &= ~CRTSCTS;
  int status = 0;
  if (tcsetattr(fd, TCSANOW, &mode) != 0 || ioctl(fd, TIOCMGET, &status) != 0) {
    int error = errno;
    DropAndClose(fd);
    whyNot = error == ENOTTY ? "not a serial device" : "cannot set up: " + SystemMessage(error);
    return false;
  }
  // No other program may open it while it keys the transmitter.
  ioctl(fd, TIOCEXCL);
  // Down again, in case the new settings moved them.
  ioctl(fd, TIOCMBIC, &lines);
  fd_ = fd;
  linesUp_ = 0;
  return true;
}

bool SerialLine::Apply(uint8_t registerValue, std::string& whyNot) {
  int wanted = ((registerValue & DtrBit) != 0 ? TIOCM_DTR : 0) | ((registerValue & RtsBit) != 0 ? TIOCM_RTS : 0);
  int up = linesUp_.load();
  // Drop before raise, so that a change of both never has both up between.
  int drop = up & ~wanted;
  int raise = wanted & ~up;
  if (drop != 0 && ioctl(fd_, TIOCMBIC, &drop) != 0) {
    whyNot = LineFailure(errno);
    return false;
  }
  if (raise != 0 && ioctl(fd_, TIOCMBIS, &raise) != 0) {
    whyNot = LineFailure(errno);
    return false;
  }
  linesUp_ = wanted;
  return true;
}

// Async-signal-safe: one ioctl and an atomic store.
void SerialLine::SafeState() {
  int lines = BothLines;
  ioctl(fd_, TIOCMBIC, &lines);
  linesUp_.store(0);
}

}  // namespace

std::unique_ptr<LineDevice> MakeSerialLine(const std::string& path) { return std::make_unique<SerialLine>(path); }

}  // namespace platform
