#pragma once
// Real file-system faults for the tests of failed writes.
//
// Permissions: root passes every permission check (CAP_DAC_OVERRIDE and its
// kin), and the tests may well run as root. WithoutRootOverride takes those
// capabilities out of the calling thread's effective set, so that this
// thread and every thread it starts afterwards (the machine's foreground)
// meet the modes of files and directories as any user does; the guard puts
// them back for the calling thread. Without root there is nothing to drop.
//
// FileSizeLimit sets RLIMIT_FSIZE for the process, as a full disk would
// stop a file growing: a write past the limit fails with EFBIG (SIGXFSZ is
// ignored meanwhile, as the program ignores it).
#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace harness {

class WithoutRootOverride {
 public:
  WithoutRootOverride();
  ~WithoutRootOverride();
  WithoutRootOverride(const WithoutRootOverride&) = delete;
  WithoutRootOverride& operator=(const WithoutRootOverride&) = delete;

 private:
  uint32_t dropped_ = 0;
};

class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*handler_)(int) = SIG_DFL;
};

}  // namespace harness
