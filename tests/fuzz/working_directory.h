#pragma once
// A temporary working directory for a fuzz target: made once, emptied of
// nothing between inputs (each input overwrites the one file it uses),
// removed at exit.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace fuzzing {

class WorkingDirectory {
 public:
  WorkingDirectory() {
    // In memory where there is such a file system: the readers' saves sync
    // every file, which costs real disk time on every input otherwise.
    std::error_code error;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "zentclog-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    path_ = pattern;
    platform::SetWorkingDirectory(path_);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  void Write(std::string_view name, const uint8_t* data, size_t size) const {
    std::ofstream out(path_ + "/" + std::string(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(path_ + "/" + std::string(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

 private:
  std::string path_;
};

// Ends the run with a report the fuzzer keeps, when a property fails; the
// line of the property goes to stderr first. (The builtins, not
// std::source_location, which clang 14 lacks with libstdc++ 12.)
inline void Require(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (condition) return;
  std::string report = std::string("property failed at ") + file + ":" + std::to_string(line) + "\n";
  (void)!::write(2, report.data(), report.size());
  abort();
}

}  // namespace fuzzing
