#pragma once
// A lock on a file of the working directory that one process at a time
// holds (an advisory lock of the system's, which ends with the process
// however it ends). The holder writes who it is into the file, so that
// another process that finds the lock taken can say who has it.
#include <string>
#include <string_view>

namespace platform {

// The process's number, for saying who holds a lock.
int ProcessId();

class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  enum class Outcome { Taken, Held, Unavailable };
  // Takes the lock of the file of that DOS name (created, in upper case,
  // when missing) and writes holder into it. Held when another has it
  // (another process, or this one through another FileLock): heldBy is
  // then what the holder wrote ("zentclog --import (pid 4711)", at most 80
  // printable characters) or, when it wrote nothing readable, "another
  // program". Unavailable when the file cannot be had at all (a directory
  // that takes no new file): heldBy says why.
  [[nodiscard]] Outcome Take(std::string_view name, std::string_view holder, std::string& heldBy);
  // Gives it back (also done by the destructor).
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
