#include "platform/idle_stretch.h"

#include <algorithm>

namespace platform {

void IdleStretch::SetGrid(int64_t nextDeadline, int64_t period) {
  nextDeadline_ = nextDeadline;
  period_ = period;
}

bool IdleStretch::Begin(uint64_t idleTicks) {
  if (idleTicks == 0) return false;
  left_ = idleTicks;
  active_.store(true, std::memory_order_relaxed);
  return true;
}

uint64_t IdleStretch::TakeDue(int64_t now) {
  if (now < nextDeadline_ || left_ == 0) return 0;
  uint64_t due = static_cast<uint64_t>((now - nextDeadline_) / period_) + 1;
  due = std::min(due, left_);
  nextDeadline_ += static_cast<int64_t>(due) * period_;
  left_ -= due;
  return due;
}

bool IdleStretch::ShortenTo(uint64_t idle) {
  if (idle >= left_) return false;
  left_ = idle;
  return true;
}

int64_t IdleStretch::WakeAt() const {
  uint64_t room = static_cast<uint64_t>((INT64_MAX - nextDeadline_) / period_);
  return nextDeadline_ + static_cast<int64_t>(std::min(left_, room)) * period_;
}

uint64_t IdleStretch::TicksBefore(int64_t moment) const {
  if (nextDeadline_ >= moment || period_ <= 0) return 0;
  return static_cast<uint64_t>((moment - 1 - nextDeadline_) / period_) + 1;
}

}  // namespace platform
