#pragma once
// A binary file of the working directory (dos_names.h), opened for reading
// or writing, positions in bytes. Files are opened, used and closed within
// one operation; every failure is a run-time error naming the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class RecordFile {
 public:
  enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate };
  static RecordFile Open(std::string_view name, Mode mode);
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  ~RecordFile();

  uint64_t Size() const;
  void Seek(uint64_t position);
  // Reads up to count bytes; fewer only at the end of the file.
  std::size_t Read(void* buffer, std::size_t count);
  void Write(const void* buffer, std::size_t count);
  // Data on the disk before it returns.
  void Sync();
  void Close();
  const std::string& Name() const { return name_; }

 private:
  RecordFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  int fd_ = -1;
  std::string name_;
};

// The bytes of a file of the working directory.
std::string ReadWholeFile(std::string_view name);

}  // namespace platform
