#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/dos_names.h"
#include "platform/fd_io.h"

namespace platform {
namespace {

constexpr std::size_t HolderLength = 80;

// What the holder wrote, as printable ASCII, at most HolderLength.
std::string HolderText(int fd) {
  char buffer[HolderLength];
  ssize_t got = pread(fd, buffer, sizeof buffer, 0);
  std::string text;
  for (ssize_t i = 0; i < got; ++i) {
    char c = buffer[i];
    if (c == '\r' || c == '\n') break;
    text += c >= 32 && c <= 126 ? c : '?';
  }
  return text.empty() ? std::string("another program") : text;
}

}  // namespace

int ProcessId() { return static_cast<int>(getpid()); }

FileLock::~FileLock() { Release(); }

FileLock::Outcome FileLock::Take(std::string_view name, std::string_view holder, std::string& heldBy) {
  Release();
  std::string path;
  std::string whyNot;
  if (!DosFilePath(name, path, whyNot)) {
    heldBy = std::string(name) + ": " + whyNot;
    return Outcome::Unavailable;
  }
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    heldBy = std::string(name) + ": " + std::strerror(errno);
    return Outcome::Unavailable;
  }
  int taken = 0;
  do {
    taken = flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    bool held = errno == EWOULDBLOCK;
    heldBy = held ? HolderText(fd) : std::string(name) + ": " + std::strerror(errno);
    close(fd);
    return held ? Outcome::Held : Outcome::Unavailable;
  }
  // Who holds it, for the next one that asks; the lock counts even when
  // this cannot be written.
  std::string text = std::string(holder.substr(0, HolderLength)) + "\r\n";
  if (ftruncate(fd, 0) == 0) (void)WriteAll(fd, text);
  fd_ = fd;
  return Outcome::Taken;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  close(std::exchange(fd_, -1));  // closing gives the lock back
}

}  // namespace platform
