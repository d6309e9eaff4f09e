#include "platform/directory_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsRegularFile(int directoryFd, const std::string& name) {
  struct stat info {};
  return fstatat(directoryFd, name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> DirectoryNames(int directoryFd) {
  std::vector<std::string> names;
  int fd = openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return names;
  }
  while (dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::optional<std::string> FindNameIgnoringCase(int directoryFd, std::string_view name, EntryKind kind) {
  for (auto& entry : DirectoryNames(directoryFd)) {
    if (!SameNameIgnoringCase(entry, name)) continue;
    if (kind == EntryKind::RegularFile && !IsRegularFile(directoryFd, entry)) continue;
    return std::move(entry);
  }
  return std::nullopt;
}

}  // namespace platform
