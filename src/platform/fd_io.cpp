#include "platform/fd_io.h"

#include <unistd.h>

namespace platform {

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t put = RetryOnInterrupt([&] { return write(fd, bytes, size); });
    if (put < 0) return false;
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

ssize_t ReadUpTo(int fd, void* buffer, std::size_t size) {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = RetryOnInterrupt([&] { return read(fd, bytes + done, size - done); });
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool ReadToEnd(int fd, std::string& bytes) {
  constexpr std::size_t Chunk = 65536;
  for (;;) {
    std::size_t had = bytes.size();
    bytes.resize(had + Chunk);
    ssize_t got = RetryOnInterrupt([&] { return read(fd, bytes.data() + had, Chunk); });
    int error = errno;
    bytes.resize(had + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got < 0) {
      errno = error;
      return false;
    }
    if (got == 0) return true;
  }
}

}  // namespace platform
