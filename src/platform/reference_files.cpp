#include "platform/reference_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/dos_files.h"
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

std::error_code ReadWhole(const fs::path& path, std::string& bytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::error_code(errno, std::system_category());
  char buffer[65536];
  std::error_code result;
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result = std::error_code(errno, std::system_category());
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return result;
}

// Written under a hidden name, synced and renamed, so a crash never leaves a
// cut reference file that would hide the good one next time.
std::error_code CopyInto(const fs::path& source, const fs::path& directory, const std::string& name) {
  std::string bytes;
  if (std::error_code error = ReadWhole(source, bytes)) return error;
  fs::path temporary = directory / ("." + name + ".copy");
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::error_code(errno, std::system_category());
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  std::error_code result;
  if (done < bytes.size() || fsync(fd) != 0) result = std::error_code(errno != 0 ? errno : EIO, std::system_category());
  if (close(fd) != 0 && !result) result = std::error_code(errno, std::system_category());
  if (!result) fs::rename(temporary, directory / name, result);
  if (result) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
  }
  return result;
}

}  // namespace

std::string FindReferenceDirectory() {
  std::vector<fs::path> candidates;
  fs::path executableDirectory = ExecutableDirectory();
  if (!executableDirectory.empty()) {
    candidates.push_back(executableDirectory / "share" / "zentclog");
    fs::path relative = ZENTCLOG_RELATIVE_DATA_DIR;
    if (relative.is_relative()) candidates.push_back(executableDirectory / ".." / relative);
  }
  candidates.emplace_back(ZENTCLOG_DATA_DIR);
  for (const auto& candidate : candidates) {
    if (!IsDirectory(candidate)) continue;
    std::error_code error;
    fs::path canonical = fs::canonical(candidate, error);
    return error ? candidate.string() : canonical.string();
  }
  return {};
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
  std::error_code firstFailure;
  for (const auto& file : files) {
    std::string name = file.filename().string();
    if (FileExists(name)) continue;
    std::error_code failure = CopyInto(file, directory, name);
    if (failure) {
      failed.push_back(name);
      if (!firstFailure) firstFailure = failure;
    } else {
      copied.push_back(name);
    }
  }
  if (!copied.empty()) {
    std::string notice = "Copied " + Join(copied) + " from " + folder;
    if (notice.size() > NoticeWidth) notice = "Copied in the reference files " + Join(copied);
    PostNotice(notice);
  }
  if (!failed.empty()) PostNotice(Join(failed) + " not copied in: " + firstFailure.message());
}

}  // namespace platform
