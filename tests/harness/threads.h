#pragma once
// What the kernel says of the threads of the test process (/proc/self/task):
// their names, and the system call one of them is blocked in. For tests that
// must see a thread get somewhere (blocked on a lock, on a pipe) before they
// check that something did not happen, and for the names threads give
// themselves.
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace harness {

inline pid_t CurrentThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// The names of the process's threads (a name is at most 15 characters):
// names.count("rig") tells how many threads carry that name.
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

// True while the thread sleeps in the system call of that number (SYS_futex
// for a lock it waits for, SYS_read, SYS_write ...).
inline bool BlockedInSystemCall(pid_t thread, long number) {
  std::string task = "/proc/self/task/" + std::to_string(thread);
  std::ifstream stat(task + "/stat");
  std::string line;
  std::getline(stat, line);
  auto end = line.rfind(')');
  if (end == std::string::npos || end + 2 >= line.size() || line[end + 2] != 'S') return false;
  std::ifstream call(task + "/syscall");
  long current = -1;
  return static_cast<bool>(call >> current) && current == number;
}

}  // namespace harness
