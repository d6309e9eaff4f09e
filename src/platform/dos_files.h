#pragma once
// DOS-style files in one working directory. Names are DOS names: compared
// without regard to case, created in upper case, never a path (a name with
// "/" or "\" or a control byte is refused as path not found). Every failure
// is a run-time error that names the file and the system's reason.
//
// Files are opened, used and closed within one operation. A file that is
// recreated is written to a hidden temporary file in the same directory,
// synced and renamed over the old one only when it is complete, so a crash
// or a full disk never leaves a cut file behind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

void SetWorkingDirectory(const std::string& path);
const std::string& WorkingDirectory();
// The path of the file a DOS name stands for, as the routines here find it,
// for code that must not end the program: false with the reason.
bool DosFilePath(std::string_view name, std::string& path, std::string& whyNot);

bool FileExists(std::string_view name);
// Free bytes of the working directory's file system.
uint64_t DiskFree();
// Removes a file; false when it was not there.
bool EraseFile(std::string_view name);

// A binary file opened for reading and writing, positions in bytes.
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

// A file being recreated: written to a temporary file, made the file of
// that name by Commit(). Dropped without Commit(), the old file stays.
class ReplacementFile {
 public:
  static ReplacementFile Create(std::string_view name);
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&&) = delete;
  ~ReplacementFile();

  void Write(const void* buffer, std::size_t count);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // A text line ended by CR LF.
  void WriteLine(std::string_view line);
  void Commit();
  const std::string& Name() const { return name_; }

 private:
  ReplacementFile(int fd, std::string name, std::string tempName)
      : fd_(fd), name_(std::move(name)), tempName_(std::move(tempName)) {}
  int fd_ = -1;
  std::string name_;
  std::string tempName_;
  std::string buffer_;
};

// The bytes of a file of the working directory.
std::string ReadWholeFile(std::string_view name);

// A text file read whole, line by line: a line ends at CR LF, LF or a lone
// CR, whatever the mix (platform/text_lines.h). A last 1Ah byte is the old
// end-of-file mark and is not text.
class TextReader {
 public:
  static TextReader Open(std::string_view name);
  static TextReader FromBytes(std::string bytes, std::string name = {});
  // False at the end of the file.
  bool ReadLine(std::string& line);
  bool AtEnd() const { return position_ >= bytes_.size(); }
  const std::string& Name() const { return name_; }

 private:
  TextReader(std::string bytes, std::string name);
  std::string bytes_;
  std::string name_;
  std::size_t position_ = 0;
};

// Directory search with DOS wildcards ("*.PAR", "TEST.?44") over the names
// that are DOS names (at most 8 characters, a dot, at most 3). Names come
// back in upper case, sorted.
inline constexpr uint8_t AttrReadOnly = 0x01;
inline constexpr uint8_t AttrHidden = 0x02;
inline constexpr uint8_t AttrSystem = 0x04;
inline constexpr uint8_t AttrVolume = 0x08;
inline constexpr uint8_t AttrDirectory = 0x10;
inline constexpr uint8_t AttrArchive = 0x20;
inline constexpr uint8_t AttrAnyFile = 0x3F;

struct DirectoryEntry {
  std::string name;
  uint8_t attributes = 0;
  uint64_t size = 0;
};
bool MatchesDosPattern(std::string_view name, std::string_view pattern);
std::vector<DirectoryEntry> FindFiles(std::string_view pattern, uint8_t attributes);

// Find first / find next over FindFiles.
class DirectorySearch {
 public:
  bool FindFirst(std::string_view pattern, uint8_t attributes);
  bool FindNext();
  const DirectoryEntry& Found() const { return entries_[index_]; }

 private:
  std::vector<DirectoryEntry> entries_;
  std::size_t index_ = 0;
};

}  // namespace platform
