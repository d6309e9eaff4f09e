#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_replace.h"
#include "platform/directory_names.h"
#include "platform/fd_io.h"

namespace platform {
namespace {

// More than any log or history file: a larger file is not one of them.
constexpr off_t LargestFile = off_t{1} << 30;

std::string DirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Reason(int error) { return error == EISDIR ? "is a directory" : std::strerror(error); }

}  // namespace

bool ReadHostFile(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  if (!ok) {
    error = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    error = "is a directory";
    ok = false;
  } else if (!S_ISREG(info.st_mode)) {
    error = "is not a plain file";
    ok = false;
  } else if (info.st_size > LargestFile) {
    error = "is larger than 1 GB";
    ok = false;
  }
  if (ok) {
    bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
    ok = ReadToEnd(fd, bytes);
    if (!ok) {
      error = std::strerror(errno);
      bytes.clear();
    }
  }
  close(fd);
  return ok;
}

std::string HostFileName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FindBesideHostFile(const std::string& path, std::string_view name) {
  std::string directory = DirectoryOf(path);
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  auto found = FindNameIgnoringCase(fd, name, EntryKind::RegularFile);
  close(fd);
  return found ? directory + "/" + *found : std::string();
}

bool WriteHostFile(const std::string& path, std::string_view bytes, std::string& error) {
  int directory = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) {
    error = std::strerror(errno);
    return false;
  }
  AtomicReplace file;
  int failure = file.Begin(directory, HostFileName(path));
  if (failure == 0) failure = file.Write(bytes.data(), bytes.size());
  if (failure == 0) failure = file.Commit();
  file.Abandon();
  close(directory);
  if (failure == 0) return true;
  error = Reason(failure);
  return false;
}

}  // namespace platform
