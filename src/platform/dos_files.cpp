#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/cp437.h"
#include "platform/halt.h"
#include "platform/text_lines.h"

namespace platform {
namespace {

std::string workingDirectory = ".";
int directoryFd = AT_FDCWD;
int directoryError = 0;  // why the working directory could not be opened

std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// The error names the DOS name, upper case as the file is created.
[[noreturn]] void Fail(std::string_view name, bool writing, int error = errno) {
  RunError(RunErrorForErrno(error, writing), Upper(name), std::strerror(error));
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    auto byte = static_cast<uint8_t>(c);
    if (byte < 32 || byte == 127 || c == '/' || c == '\\') return false;
  }
  return true;
}

std::vector<std::string> DirectoryNames() {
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

// The name of the file on disk for a DOS name: an existing file whatever its
// case, otherwise the name in upper case. Names are code page 437 texts;
// on disk they are UTF-8.
bool FindDiskName(std::string_view dosName, std::string& diskName, std::string& whyNot) {
  if (!IsPlainName(dosName)) {
    whyNot = "not a file name of the working directory";
    return false;
  }
  if (directoryError != 0) {
    whyNot = "working directory " + workingDirectory + ": " + std::strerror(directoryError);
    return false;
  }
  std::string wanted = Upper(dosName);
  for (const auto& name : DirectoryNames()) {
    if (Upper(Utf8ToCp437(name)) == wanted) {
      diskName = name;
      return true;
    }
  }
  diskName = Cp437ToUtf8(wanted);
  return true;
}

std::string DiskName(std::string_view dosName) {
  std::string diskName, whyNot;
  if (!FindDiskName(dosName, diskName, whyNot)) RunError(PathNotFound, dosName, whyNot);
  return diskName;
}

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

void SetWorkingDirectory(const std::string& path) {
  if (directoryFd >= 0) close(directoryFd);
  workingDirectory = path.empty() ? "." : path;
  directoryFd = open(workingDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  directoryError = directoryFd < 0 ? errno : 0;
}

const std::string& WorkingDirectory() { return workingDirectory; }

bool DosFilePath(std::string_view name, std::string& path, std::string& whyNot) {
  std::string diskName;
  if (!FindDiskName(name, diskName, whyNot)) return false;
  path = workingDirectory + "/" + diskName;
  return true;
}

bool FileExists(std::string_view name) {
  if (!IsPlainName(name)) return false;
  struct stat info {};
  return fstatat(directoryFd, DiskName(name).c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

uint64_t DiskFree() {
  struct statvfs info {};
  if (statvfs(workingDirectory.c_str(), &info) != 0) return 0;
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

bool EraseFile(std::string_view name) {
  if (!IsPlainName(name)) return false;
  std::string disk = DiskName(name);
  if (unlinkat(directoryFd, disk.c_str(), 0) == 0) return true;
  if (errno == ENOENT) return false;
  Fail(name, true);
}

// --- RecordFile ---

RecordFile RecordFile::Open(std::string_view name, Mode mode) {
  int flags = O_CLOEXEC | (mode == Mode::ReadOnly ? O_RDONLY : O_RDWR);
  if (mode == Mode::ReadWriteCreate) flags |= O_CREAT;
  std::string disk = DiskName(name);
  int fd = openat(directoryFd, disk.c_str(), flags, 0666);
  if (fd < 0) Fail(name, mode != Mode::ReadOnly);
  return RecordFile(fd, Upper(name));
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
  if (fstat(fd_, &info) != 0) Fail(name_, false);
  return static_cast<uint64_t>(info.st_size);
}

void RecordFile::Seek(uint64_t position) {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  if (lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) Fail(name_, false);
}

std::size_t RecordFile::Read(void* buffer, std::size_t count) {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  std::size_t done = 0;
  auto* bytes = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t got = read(fd_, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(name_, false);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void RecordFile::Write(const void* buffer, std::size_t count) {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  std::size_t done = 0;
  const auto* bytes = static_cast<const char*>(buffer);
  while (done < count) {
    ssize_t put = write(fd_, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) Fail(name_, true);
    done += static_cast<std::size_t>(put);
  }
}

void RecordFile::Sync() {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  if (fdatasync(fd_) != 0) Fail(name_, true);
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  int fd = std::exchange(fd_, -1);
  if (close(fd) != 0) Fail(name_, true);
}

// --- ReplacementFile ---

namespace {
constexpr std::size_t ReplacementFlushSize = 64 * 1024;
}

ReplacementFile ReplacementFile::Create(std::string_view name) {
  std::string disk = DiskName(name);
  std::string temp = "." + disk + ".new";
  mode_t permissions = 0666;
  struct stat old {};
  if (fstatat(directoryFd, disk.c_str(), &old, 0) == 0) permissions = old.st_mode & 07777;
  int fd = openat(directoryFd, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
  if (fd < 0) Fail(name, true);
  ReplacementFile file(fd, disk, temp);
  file.buffer_.reserve(ReplacementFlushSize);
  return file;
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      tempName_(std::move(other.tempName_)),
      buffer_(std::move(other.buffer_)) {}

ReplacementFile::~ReplacementFile() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
  unlinkat(directoryFd, tempName_.c_str(), 0);
}

void ReplacementFile::Write(const void* data, std::size_t count) {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  buffer_.append(static_cast<const char*>(data), count);
  if (buffer_.size() < ReplacementFlushSize) return;
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) Fail(name_, true);
    done += static_cast<std::size_t>(put);
  }
  buffer_.clear();
}

void ReplacementFile::WriteLine(std::string_view line) {
  Write(line.data(), line.size());
  Write("\r\n", 2);
}

void ReplacementFile::Commit() {
  if (fd_ < 0) RunError(FileNotOpen, name_, "");
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) Fail(name_, true);
    done += static_cast<std::size_t>(put);
  }
  buffer_.clear();
  if (fsync(fd_) != 0) Fail(name_, true);
  int fd = std::exchange(fd_, -1);
  if (close(fd) != 0) {
    int error = errno;
    unlinkat(directoryFd, tempName_.c_str(), 0);
    Fail(name_, true, error);
  }
  if (renameat(directoryFd, tempName_.c_str(), directoryFd, name_.c_str()) != 0) {
    int error = errno;
    unlinkat(directoryFd, tempName_.c_str(), 0);
    Fail(name_, true, error);
  }
  // The rename itself reaches the disk with the directory.
  int dir = openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

// --- TextReader ---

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

TextReader::TextReader(std::string bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {
  bytes_.resize(WithoutEndOfFileMark(bytes_).size());
}

TextReader TextReader::Open(std::string_view name) { return TextReader(ReadWholeFile(name), Upper(name)); }

TextReader TextReader::FromBytes(std::string bytes, std::string name) { return TextReader(std::move(bytes), std::move(name)); }

bool TextReader::ReadLine(std::string& line) {
  std::string_view text;
  if (!NextTextLine(bytes_, position_, text)) return false;
  line = text;
  return true;
}

// --- Directory search ---

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  std::string base, extension, patternBase, patternExtension;
  if (!ValidDosName(name, base, extension)) return false;
  std::string upperPattern = Upper(pattern);
  auto dot = upperPattern.find('.');
  patternBase = upperPattern.substr(0, dot);
  patternExtension = dot == std::string::npos ? "" : upperPattern.substr(dot + 1);
  return FieldMatches(Upper(base), patternBase, 8) && FieldMatches(Upper(extension), patternExtension, 3);
}

std::vector<DirectoryEntry> FindFiles(std::string_view pattern, uint8_t attributes) {
  std::vector<DirectoryEntry> found;
  for (const auto& diskName : DirectoryNames()) {
    std::string name = Utf8ToCp437(diskName);
    if (Cp437ToUtf8(name) != diskName) continue;  // not representable in the code page
    if (!MatchesDosPattern(name, pattern)) continue;
    struct stat info {};
    if (fstatat(directoryFd, diskName.c_str(), &info, 0) != 0) continue;
    DirectoryEntry entry;
    entry.name = Upper(name);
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
