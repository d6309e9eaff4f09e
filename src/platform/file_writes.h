#pragma once
// How the program changes the files of its working directory. Once the
// contest runs, a file that cannot be written never ends the program: the
// operator is told and the contest goes on. So the writers below, which
// raise a run-time error when the system refuses them, are handed out only
// by a FileWrites, and a FileWrites exists only inside TryFileOperation(),
// the one entry, which gives the failure back instead. Nothing above the
// platform can write a file of the working directory any other way (the
// side files and host files answer with the reason and never raise).
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/halt.h"
#include "platform/record_file.h"
#include "platform/replacement_file.h"

namespace platform {

class FileWrites {
 public:
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;

  // The file for reading and writing, created (empty) when missing. With a
  // record size, a failed write never leaves a cut record at its end.
  WritableRecordFile Open(std::string_view name, std::size_t recordSize = 0);
  // The file recreated whole or not at all.
  ReplacementFile Replace(std::string_view name);
  // Removes the file; false when it was not there.
  bool Erase(std::string_view name);

 private:
  FileWrites() = default;
  friend std::optional<FileFailure> TryFileOperation(const std::function<void(FileWrites&)>& operation);
};

// Runs a file operation: a run-time error inside it (a write the system
// refused, a file that cannot be read) comes back as the failure instead of
// ending the program (its report is not kept); files it opened are closed
// and half-written replacements removed. The caller tells the operator.
[[nodiscard]] std::optional<FileFailure> TryFileOperation(const std::function<void(FileWrites&)>& operation);

}  // namespace platform
