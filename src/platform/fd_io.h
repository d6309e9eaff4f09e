#pragma once
// Whole reads and writes on a file descriptor. A system call that a signal
// interrupts (EINTR) is simply made again; a partial transfer goes on where
// it stopped. Failures come back as false (or -1) with errno set.
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Makes the call again for as long as it fails with EINTR; gives its result.
template <typename Call>
auto RetryOnInterrupt(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// Writes every byte. A write that takes nothing counts as a full disk
// (ENOSPC). Async-signal-safe.
bool WriteAll(int fd, const void* data, std::size_t size);
inline bool WriteAll(int fd, std::string_view bytes) { return WriteAll(fd, bytes.data(), bytes.size()); }

// Reads up to size bytes, fewer only at the end of the file; -1 on failure.
ssize_t ReadUpTo(int fd, void* buffer, std::size_t size);

// Appends everything up to the end of the file to bytes.
bool ReadToEnd(int fd, std::string& bytes);

}  // namespace platform
