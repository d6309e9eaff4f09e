#include "platform/atomic_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/fd_io.h"

namespace platform {

AtomicReplace::AtomicReplace(AtomicReplace&& other) noexcept
    : directoryFd_(other.directoryFd_),
      fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      tempName_(std::move(other.tempName_)) {}

int AtomicReplace::Begin(int directoryFd, const std::string& name) {
  Abandon();
  mode_t permissions = 0666;
  struct stat old {};
  if (fstatat(directoryFd, name.c_str(), &old, 0) == 0) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    permissions = old.st_mode & 07777;
  }
  std::string temp = "." + name + ".new";
  int fd = openat(directoryFd, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
  if (fd < 0) return errno;
  directoryFd_ = directoryFd;
  fd_ = fd;
  name_ = name;
  tempName_ = std::move(temp);
  return 0;
}

int AtomicReplace::Write(const void* data, std::size_t size) {
  if (fd_ < 0) return EBADF;
  return WriteAll(fd_, data, size) ? 0 : errno;
}

int AtomicReplace::Commit() {
  if (fd_ < 0) return EBADF;
  int error = fsync(fd_) == 0 ? 0 : errno;
  if (close(std::exchange(fd_, -1)) != 0 && error == 0) error = errno;
  if (error == 0 && renameat(directoryFd_, tempName_.c_str(), directoryFd_, name_.c_str()) != 0) error = errno;
  if (error != 0) {
    unlinkat(directoryFd_, tempName_.c_str(), 0);
    return error;
  }
  // The rename itself reaches the disk with the directory.
  int directory = openat(directoryFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return 0;
}

void AtomicReplace::Abandon() {
  if (fd_ < 0) return;
  close(std::exchange(fd_, -1));
  unlinkat(directoryFd_, tempName_.c_str(), 0);
}

}  // namespace platform
