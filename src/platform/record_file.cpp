#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/dos_names.h"
#include "platform/fd_io.h"
#include "platform/halt.h"

namespace platform {

RecordFile RecordFile::Open(std::string_view name, Mode mode) {
  int flags = O_CLOEXEC | (mode == Mode::ReadOnly ? O_RDONLY : O_RDWR);
  if (mode == Mode::ReadWriteCreate) flags |= O_CREAT;
  std::string disk = DiskName(name);
  int fd = openat(WorkingDirectoryFd(), disk.c_str(), flags, 0666);
  if (fd < 0) FailOnFile(name, mode != Mode::ReadOnly);
  return RecordFile(fd, UpperDosName(name));
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) close(fd_);
}

uint64_t RecordFile::Size() const {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  struct stat info {};
  if (fstat(fd_, &info) != 0) FailOnFile(name_, false);
  return static_cast<uint64_t>(info.st_size);
}

void RecordFile::Seek(uint64_t position) {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  if (lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) FailOnFile(name_, false);
}

std::size_t RecordFile::Read(void* buffer, std::size_t count) {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  ssize_t got = ReadUpTo(fd_, buffer, count);
  if (got < 0) FailOnFile(name_, false);
  return static_cast<std::size_t>(got);
}

void RecordFile::Write(const void* buffer, std::size_t count) {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  if (!WriteAll(fd_, buffer, count)) FailOnFile(name_, true);
}

void RecordFile::Sync() {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  if (fdatasync(fd_) != 0) FailOnFile(name_, true);
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  int fd = std::exchange(fd_, -1);
  if (close(fd) != 0) FailOnFile(name_, true);
}

std::string ReadWholeFile(std::string_view name) {
  RecordFile file = RecordFile::Open(name, RecordFile::Mode::ReadOnly);
  std::string bytes;
  char chunk[65536];
  for (;;) {
    std::size_t got = file.Read(chunk, sizeof chunk);
    bytes.append(chunk, got);
    if (got < sizeof chunk) break;
  }
  file.Close();
  return bytes;
}

}  // namespace platform
