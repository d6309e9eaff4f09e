#pragma once
// Directory search with DOS wildcards ("*.PAR", "TEST.?44") in the working
// directory, over the names that are DOS names (at most 8 characters, a
// dot, at most 3). Names come back in upper case, sorted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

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
