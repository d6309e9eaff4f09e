#include "platform/file_writes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_names.h"

namespace platform {

WritableRecordFile FileWrites::Open(std::string_view name, std::size_t recordSize) {
  return WritableRecordFile::Open(name, recordSize);
}

ReplacementFile FileWrites::Replace(std::string_view name) { return ReplacementFile::Create(name); }

bool FileWrites::Erase(std::string_view name) {
  if (!IsPlainDosName(name)) return false;
  std::string disk = DiskName(name);
  if (unlinkat(WorkingDirectoryFd(), disk.c_str(), 0) == 0) return true;
  if (errno == ENOENT) return false;
  FailOnFile(name, true);
}

std::optional<FileFailure> TryFileOperation(const std::function<void(FileWrites&)>& operation) {
  std::string reportBefore = LastRunErrorReport();
  try {
    FileWrites writes;
    operation(writes);
  } catch (const RunTimeError& error) {
    // The error did not end the program, so it is not the one to report at its end.
    RestoreRunErrorReport(std::move(reportBefore));
    return FileFailure{error.exitCode, error.file, error.reason};
  }
  return std::nullopt;
}

}  // namespace platform
