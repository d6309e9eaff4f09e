#include "platform/side_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/dos_names.h"
#include "platform/fd_io.h"
#include "platform/host_files.h"

namespace platform {
namespace {

// The path of the file for a DOS name, as the contest's files find theirs.
bool DiskPath(std::string_view name, std::string& path, std::string& error) {
  if (DosFilePath(name, path, error)) return true;
  error = std::string(name) + ": " + error;
  return false;
}

bool Failed(std::string_view name, std::string& error, int code = errno) {
  error = std::string(name) + ": " + std::strerror(code);
  return false;
}

// The user's name, or "user N" for a number without one.
std::string UserName(uid_t uid) {
  std::vector<char> buffer(4096);
  passwd entry {};
  passwd* found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr && found->pw_name) {
    return found->pw_name;
  }
  return "user " + std::to_string(uid);
}

}  // namespace

bool ReadSideFile(std::string_view name, std::string& bytes, std::string& error) {
  bytes.clear();
  std::string path;
  if (!DiskPath(name, path, error)) return false;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? true : Failed(name, error);
  bool ok = ReadToEnd(fd, bytes);
  int code = errno;
  close(fd);
  return ok ? true : Failed(name, error, code);
}

bool ReplaceSideFile(std::string_view name, std::string_view bytes, std::string& error) {
  std::string path;
  if (!DiskPath(name, path, error)) return false;
  if (WriteHostFile(path, bytes, error)) return true;
  error = std::string(name) + ": " + error;
  return false;
}

SideFileAppender::~SideFileAppender() { Close(); }

bool SideFileAppender::Open(std::string_view name, std::string& error) {
  Close();
  std::string path;
  if (!DiskPath(name, path, error)) return false;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return Failed(name, error);
  fd_ = fd;
  name_ = std::string(name);
  return true;
}

bool SideFileAppender::Append(std::string_view bytes, std::string& error) {
  if (fd_ < 0) {
    error = name_ + ": not open";
    return false;
  }
  if (!WriteAll(fd_, bytes) || fdatasync(fd_) != 0) return Failed(name_, error);
  return true;
}

void SideFileAppender::Close() {
  if (fd_ >= 0) close(std::exchange(fd_, -1));
}

bool ReadOwnerOnlyFile(const std::string& path, std::string& contents, std::string& error) {
  contents.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    int code = errno;
    struct stat link {};
    if (code == ELOOP && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      error = path + ": a symbolic link; name the file itself (yours alone, chmod 600)";
      return false;
    }
    return Failed(path, error, code);
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    int code = errno;
    close(fd);
    return Failed(path, error, code);
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    error = path + ": not a regular file";
    return false;
  }
  if (info.st_uid != geteuid()) {
    close(fd);
    error = path + ": owned by " + UserName(info.st_uid) + ", not by " + UserName(geteuid()) +
            "; it must be your own file (a copy of your own, chmod 600)";
    return false;
  }
  if ((info.st_mode & 077) != 0) {
    close(fd);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    error = path + ": others may read or change it (mode " + mode + "); it must be yours alone (chmod 600 " +
            path + ")";
    return false;
  }
  bool ok = ReadToEnd(fd, contents);
  int code = errno;
  close(fd);
  if (!ok) {
    contents.clear();
    return Failed(path, error, code);
  }
  return true;
}

}  // namespace platform
