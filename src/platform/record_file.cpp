#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/dos_names.h"
#include "platform/fd_io.h"
#include "platform/halt.h"

namespace platform {

int RecordFile::OpenDescriptor(std::string_view name, bool forWriting) {
  int flags = O_CLOEXEC | (forWriting ? O_RDWR | O_CREAT : O_RDONLY);
  std::string disk = DiskName(name);
  int fd = openat(WorkingDirectoryFd(), disk.c_str(), flags, 0666);
  if (fd < 0) FailOnFile(name, forWriting);
  return fd;
}

RecordFile RecordFile::Open(std::string_view name) { return RecordFile(OpenDescriptor(name, false), UpperDosName(name)); }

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

void RecordFile::Close() {
  if (fd_ < 0) return;
  int fd = std::exchange(fd_, -1);
  if (close(fd) != 0) FailOnFile(name_, true);
}

WritableRecordFile WritableRecordFile::Open(std::string_view name, std::size_t recordSize) {
  return WritableRecordFile(OpenDescriptor(name, true), UpperDosName(name), recordSize);
}

void WritableRecordFile::Write(const void* buffer, std::size_t count) {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  if (WriteAll(fd_, buffer, count)) return;
  int error = errno;
  if (recordSize_ > 0) CutToWholeRecords();
  FailOnFile(name_, true, error);
}

// What a full disk or a file size limit let through of the last record
// goes again. Shrinking a file needs no room, so this works on a full disk.
void WritableRecordFile::CutToWholeRecords() {
  struct stat info {};
  if (fstat(fd_, &info) != 0) return;
  auto size = static_cast<uint64_t>(info.st_size);
  uint64_t cut = size % recordSize_;
  if (cut == 0) return;
  if (ftruncate(fd_, static_cast<off_t>(size - cut)) == 0) fsync(fd_);
}

void WritableRecordFile::Sync() {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  if (fdatasync(fd_) != 0) FailOnFile(name_, true);
}

std::string ReadWholeFile(std::string_view name) {
  RecordFile file = RecordFile::Open(name);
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
