#pragma once
// The names of this process's threads as top -H shows them (from /proc).
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace harness {

inline std::multiset<std::string> ThreadNames() {
  std::multiset<std::string> names;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name)) names.insert(name);
  }
  return names;
}

}  // namespace harness
