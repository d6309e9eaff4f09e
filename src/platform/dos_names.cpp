#include "platform/dos_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>

#include "platform/cp437.h"
#include "platform/directory_names.h"
#include "platform/halt.h"

namespace platform {
namespace {

std::string workingDirectory = ".";
int directoryFd = AT_FDCWD;
int directoryError = 0;  // why the working directory could not be opened

bool FindDiskName(std::string_view dosName, std::string& diskName, std::string& whyNot) {
  if (!IsPlainDosName(dosName)) {
    whyNot = "not a file name of the working directory";
    return false;
  }
  if (directoryError != 0) {
    whyNot = "working directory " + workingDirectory + ": " + std::strerror(directoryError);
    return false;
  }
  std::string wanted = Cp437ToUtf8(UpperDosName(dosName));
  diskName = FindNameIgnoringCase(directoryFd, wanted, EntryKind::Any).value_or(wanted);
  return true;
}

}  // namespace

std::string UpperDosName(std::string_view name) {
  std::string result(name);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

bool IsPlainDosName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    auto byte = static_cast<uint8_t>(c);
    if (byte < 32 || byte == 127 || c == '/' || c == '\\') return false;
  }
  return true;
}

// The error names the DOS name, upper case as the file is created.
void FailOnFile(std::string_view name, bool writing, int error) {
  RunError(RunErrorForErrno(error, writing), UpperDosName(name), std::strerror(error));
}

std::string DiskName(std::string_view dosName) {
  std::string diskName, whyNot;
  if (!FindDiskName(dosName, diskName, whyNot)) RunError(PathNotFound, dosName, whyNot);
  return diskName;
}

int WorkingDirectoryFd() { return directoryFd; }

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
  if (!IsPlainDosName(name)) return false;
  struct stat info {};
  return fstatat(directoryFd, DiskName(name).c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

uint64_t DiskFree() {
  struct statvfs info {};
  if (statvfs(workingDirectory.c_str(), &info) != 0) return 0;
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace platform
