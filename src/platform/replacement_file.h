#pragma once
// A file of the working directory being recreated (atomic_replace.h):
// written to a temporary file, made the file of that name by Commit().
// Dropped without Commit(), the old file stays. Every failure is a run-time
// error naming the file. Only a FileWrites makes one (file_writes.h).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/atomic_replace.h"

namespace platform {

class ReplacementFile {
 public:
  ReplacementFile(ReplacementFile&& other) noexcept = default;
  ReplacementFile& operator=(ReplacementFile&&) = delete;
  ~ReplacementFile() = default;

  void Write(const void* buffer, std::size_t count);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // A text line ended by CR LF.
  void WriteLine(std::string_view line);
  void Commit();
  const std::string& Name() const { return name_; }

 private:
  friend class FileWrites;
  static ReplacementFile Create(std::string_view name);
  explicit ReplacementFile(std::string name) : name_(std::move(name)) {}
  void Flush();

  AtomicReplace file_;
  std::string name_;
  std::string buffer_;
};

}  // namespace platform
