#include "platform/doorbell.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

Doorbell::Doorbell() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Doorbell::~Doorbell() {
  if (fd_ >= 0) close(fd_);
}

void Doorbell::Ring() {
  uint64_t one = 1;
  [[maybe_unused]] auto written = write(fd_, &one, sizeof one);
}

void Doorbell::Drain() {
  uint64_t count;
  [[maybe_unused]] auto got = read(fd_, &count, sizeof count);
}

}  // namespace platform
