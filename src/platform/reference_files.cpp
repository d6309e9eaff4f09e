#include "platform/reference_files.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <system_error>
#include <vector>

#include "platform/dos_files.h"
#include "platform/host_files.h"
#include "platform/notices.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A notice fits the notice line of the screen.
constexpr std::size_t NoticeWidth = 59;

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

fs::path ExecutableDirectory() {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable.parent_path();
}

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Written whole or not at all (a cut reference file would hide the good
// one next time); false with the reason.
bool CopyInto(const fs::path& source, const fs::path& directory, const std::string& name, std::string& error) {
  std::string bytes;
  return ReadHostFile(source.string(), bytes, error) && WriteHostFile((directory / name).string(), bytes, error);
}

std::string usedFolder;
std::vector<std::string> searchedFolders;

}  // namespace

ReferenceFolder FindReferenceDirectory() {
  std::vector<fs::path> candidates;
  fs::path executableDirectory = ExecutableDirectory();
  if (!executableDirectory.empty()) {
    candidates.push_back(executableDirectory / "share" / "zentclog");
    fs::path relative = ZENTCLOG_RELATIVE_DATA_DIR;
    if (relative.is_relative()) candidates.push_back((executableDirectory / ".." / relative).lexically_normal());
  }
  candidates.emplace_back(ZENTCLOG_DATA_DIR);
  ReferenceFolder found;
  for (const auto& candidate : candidates) {
    if (std::find(found.searched.begin(), found.searched.end(), candidate.string()) == found.searched.end()) {
      found.searched.push_back(candidate.string());
    }
    if (!IsDirectory(candidate)) continue;
    std::error_code error;
    fs::path canonical = fs::canonical(candidate, error);
    found.folder = error ? candidate.string() : canonical.string();
    found.searched.clear();
    return found;
  }
  return found;
}

void UseReferenceFolder(const std::string& folder, const std::vector<std::string>& searched) {
  usedFolder = folder;
  searchedFolders = searched;
}

const std::string& ReferenceDirectory() { return usedFolder; }

void BringInReferenceFiles() {
  if (!usedFolder.empty()) {
    CopyMissingReferenceFiles(usedFolder);
  } else if (!searchedFolders.empty() && !FileExists("EU_CTY.DAT")) {
    PostNotice("No country table: EU_CTY.DAT is not here, and no share folder in " + Join(searchedFolders) +
               " (see README)");
  }
  // Said once: a later start of the same machine says it again.
  searchedFolders.clear();
}

void CopyMissingReferenceFiles(const std::string& folder) {
  const fs::path directory = WorkingDirectory();
  if (folder.empty() || !IsDirectory(directory)) return;
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored) && entry.path().filename().string().front() != '.') files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> copied;
  std::vector<std::string> failed;
  std::string firstFailure;
  for (const auto& file : files) {
    std::string name = file.filename().string();
    if (FileExists(name)) continue;
    std::string failure;
    if (CopyInto(file, directory, name, failure)) {
      copied.push_back(name);
    } else {
      if (failed.empty()) firstFailure = failure;
      failed.push_back(name);
    }
  }
  if (!copied.empty()) {
    // The names while they fit the line; past that, how many (the share
    // folder holds the rules files too).
    std::string count = std::to_string(copied.size()) + " reference files";
    std::string notice = "Copied " + Join(copied) + " from " + folder;
    if (notice.size() > NoticeWidth) notice = "Copied in the reference files " + Join(copied);
    if (notice.size() > NoticeWidth) notice = "Copied " + count + " from " + folder;
    if (notice.size() > NoticeWidth) notice = "Copied in " + count + " from the share folder";
    PostNotice(notice);
  }
  if (!failed.empty()) PostNotice(Join(failed) + " not copied in: " + firstFailure);
}

}  // namespace platform
