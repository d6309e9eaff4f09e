#include "platform/dos_wildcards.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"
#include "platform/directory_names.h"
#include "platform/dos_names.h"

namespace platform {
namespace {

bool ValidDosName(std::string_view name, std::string& base, std::string& extension) {
  if (name.empty() || name.front() == '.') return false;
  auto dot = name.find('.');
  base = std::string(name.substr(0, dot));
  extension = dot == std::string_view::npos ? "" : std::string(name.substr(dot + 1));
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if (extension.find('.') != std::string::npos) return false;
  for (char c : base + extension) {
    if (std::strchr(" *?<>|+=;,[]/\\:\"", c) != nullptr || static_cast<uint8_t>(c) < 32) return false;
  }
  return true;
}

// One field of a DOS pattern against one field of a name, both padded to width.
bool FieldMatches(std::string_view name, std::string_view pattern, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    char p = i < pattern.size() ? pattern[i] : ' ';
    if (p == '*') return true;
    char n = i < name.size() ? name[i] : ' ';
    if (p != '?' && p != n) return false;
  }
  return true;
}

}  // namespace

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  std::string base, extension, patternBase, patternExtension;
  if (!ValidDosName(name, base, extension)) return false;
  std::string upperPattern = UpperDosName(pattern);
  auto dot = upperPattern.find('.');
  patternBase = upperPattern.substr(0, dot);
  patternExtension = dot == std::string::npos ? "" : upperPattern.substr(dot + 1);
  return FieldMatches(UpperDosName(base), patternBase, 8) && FieldMatches(UpperDosName(extension), patternExtension, 3);
}

std::vector<DirectoryEntry> FindFiles(std::string_view pattern, uint8_t attributes) {
  std::vector<DirectoryEntry> found;
  int directoryFd = WorkingDirectoryFd();
  for (const auto& diskName : DirectoryNames(directoryFd)) {
    std::string name = Utf8ToCp437(diskName);
    if (Cp437ToUtf8(name) != diskName) continue;  // not representable in the code page
    if (!MatchesDosPattern(name, pattern)) continue;
    struct stat info {};
    if (fstatat(directoryFd, diskName.c_str(), &info, 0) != 0) continue;
    DirectoryEntry entry;
    entry.name = UpperDosName(name);
    entry.size = static_cast<uint64_t>(info.st_size);
    if (S_ISDIR(info.st_mode)) {
      if ((attributes & AttrDirectory) == 0) continue;
      entry.attributes = AttrDirectory;
    } else if (S_ISREG(info.st_mode)) {
      entry.attributes = AttrArchive;
      if (faccessat(directoryFd, diskName.c_str(), W_OK, 0) != 0) entry.attributes |= AttrReadOnly;
    } else {
      continue;
    }
    found.push_back(std::move(entry));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return found;
}

bool DirectorySearch::FindFirst(std::string_view pattern, uint8_t attributes) {
  entries_ = FindFiles(pattern, attributes);
  index_ = 0;
  return !entries_.empty();
}

bool DirectorySearch::FindNext() {
  if (index_ + 1 >= entries_.size()) return false;
  ++index_;
  return true;
}

}  // namespace platform
