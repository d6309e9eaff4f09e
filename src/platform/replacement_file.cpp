#include "platform/replacement_file.h"

#include "platform/dos_names.h"
#include "platform/halt.h"

namespace platform {
namespace {

constexpr std::size_t FlushSize = 64 * 1024;

}  // namespace

ReplacementFile ReplacementFile::Create(std::string_view name) {
  std::string disk = DiskName(name);
  ReplacementFile replacement(disk);
  if (int error = replacement.file_.Begin(WorkingDirectoryFd(), disk)) FailOnFile(name, true, error);
  replacement.buffer_.reserve(FlushSize);
  return replacement;
}

void ReplacementFile::Flush() {
  if (int error = file_.Write(buffer_.data(), buffer_.size())) FailOnFile(name_, true, error);
  buffer_.clear();
}

void ReplacementFile::Write(const void* data, std::size_t count) {
  if (!file_.Active()) RunError(FileNotOpen, name_, "");
  buffer_.append(static_cast<const char*>(data), count);
  if (buffer_.size() >= FlushSize) Flush();
}

void ReplacementFile::WriteLine(std::string_view line) {
  Write(line.data(), line.size());
  Write("\r\n", 2);
}

void ReplacementFile::Commit() {
  if (!file_.Active()) RunError(FileNotOpen, name_, "");
  Flush();
  if (int error = file_.Commit()) FailOnFile(name_, true, error);
}

}  // namespace platform
