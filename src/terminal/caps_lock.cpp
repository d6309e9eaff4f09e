#include "terminal/caps_lock.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace terminal {
namespace {

std::optional<bool> ReadConsoleFlags(int fd) {
  char flags = 0;
  if (ioctl(fd, KDGKBLED, &flags) != 0) return std::nullopt;
  return (flags & K_CAPSLOCK) != 0;
}

// One LED's brightness file: "0" is off, anything else on.
std::optional<bool> ReadLed(int fd) {
  char text[16];
  ssize_t got = pread(fd, text, sizeof text, 0);
  if (got <= 0) return std::nullopt;
  return text[0] != '0';
}

}  // namespace

CapsLockReader::~CapsLockReader() { CloseLeds(); }

void CapsLockReader::Open(int terminalFd, const std::string& ledsDirectory, bool remote) {
  CloseLeds();
  source_ = Source::None;
  terminalFd_ = terminalFd;
  if (ReadConsoleFlags(terminalFd)) {
    source_ = Source::ConsoleFlags;
    return;
  }
  if (remote) return;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(ledsDirectory, error)) {
    std::string name = entry.path().filename().string();
    constexpr std::string_view suffix = "::capslock";
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    int fd = open((entry.path() / "brightness").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (ReadLed(fd)) {
      ledFds_.push_back(fd);
    } else {
      close(fd);
    }
  }
  if (!ledFds_.empty()) source_ = Source::KeyboardLeds;
}

void CapsLockReader::UseKittyReports() {
  CloseLeds();
  source_ = Source::Kitty;
}

std::optional<bool> CapsLockReader::Poll() {
  if (source_ == Source::ConsoleFlags) return ReadConsoleFlags(terminalFd_);
  if (source_ != Source::KeyboardLeds) return std::nullopt;
  // Several keyboards: the lock is on when any of them shows it.
  std::optional<bool> on;
  for (int fd : ledFds_) {
    if (auto led = ReadLed(fd)) on = on.value_or(false) || *led;
  }
  return on;
}

bool CapsLockReader::RemoteSession() {
  return std::getenv("SSH_CONNECTION") != nullptr || std::getenv("SSH_TTY") != nullptr;
}

void CapsLockReader::CloseLeds() {
  for (int fd : ledFds_) close(fd);
  ledFds_.clear();
}

}  // namespace terminal
