#pragma once
// A binary file of the working directory (dos_names.h), positions in bytes.
// Files are opened, used and closed within one operation; every failure is
// a run-time error naming the file. RecordFile reads; a file is written
// only as a WritableRecordFile, which only a FileWrites hands out
// (file_writes.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class RecordFile {
 public:
  // The file for reading.
  static RecordFile Open(std::string_view name);
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  ~RecordFile();

  uint64_t Size() const;
  void Seek(uint64_t position);
  // Reads up to count bytes; fewer only at the end of the file.
  std::size_t Read(void* buffer, std::size_t count);
  void Close();
  const std::string& Name() const { return name_; }

 protected:
  RecordFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  static int OpenDescriptor(std::string_view name, bool forWriting);
  int fd_ = -1;
  std::string name_;
};

// A file open for reading and writing at any place. With a record size, a
// write that fails part-way first cuts the file back to its last whole
// record and syncs that, so the file never ends in a cut record (an edit
// in place that fails may still leave a record half new, half old).
class WritableRecordFile : public RecordFile {
 public:
  void Write(const void* buffer, std::size_t count);
  // Data on the disk before it returns.
  void Sync();

 private:
  friend class FileWrites;
  WritableRecordFile(int fd, std::string name, std::size_t recordSize)
      : RecordFile(fd, std::move(name)), recordSize_(recordSize) {}
  // The file for reading and writing, created when missing.
  static WritableRecordFile Open(std::string_view name, std::size_t recordSize);
  void CutToWholeRecords();

  std::size_t recordSize_;  // 0: no records
};

// The bytes of a file of the working directory.
std::string ReadWholeFile(std::string_view name);

}  // namespace platform
