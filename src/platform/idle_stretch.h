#pragma once
// A stretch of idle ticks that the real-time timer sleeps through (timer.h):
// where the coming ticks fall due (a grid of deadlines a period apart, from
// the first tick neither run nor counted yet), how many of them are idle,
// and which of those have come due by a given moment. Pure arithmetic on
// monotonic nanoseconds; the timer keeps one under the interrupt lock.
#include <atomic>
#include <cstdint>

namespace platform {

class IdleStretch {
 public:
  // The first tick neither run nor counted yet is due at nextDeadline, the
  // later ones a period apart.
  void SetGrid(int64_t nextDeadline, int64_t period);
  int64_t NextDeadline() const { return nextDeadline_; }

  // Starts a stretch of that many idle ticks (none: no stretch); false when none.
  bool Begin(uint64_t idleTicks);
  void End() { active_.store(false, std::memory_order_relaxed); }
  // Also read without the lock, as a hint.
  bool Active() const { return active_.load(std::memory_order_relaxed); }
  // Idle ticks of the stretch not counted yet.
  uint64_t Left() const { return left_; }

  // Takes the idle ticks that are due at now off the stretch (their count;
  // the caller counts them as run); the grid moves past them.
  uint64_t TakeDue(int64_t now);
  // What the handlers see changed: at most idle of the coming ticks are
  // idle. True when the stretch ends sooner than planned.
  bool ShortenTo(uint64_t idle);
  // When the sleeper is to wake: the deadline after the stretch's last
  // tick, as far as the clock's range goes.
  int64_t WakeAt() const;

  // How many ticks, from the next one on, fall due before moment.
  uint64_t TicksBefore(int64_t moment) const;

 private:
  std::atomic<bool> active_{false};
  int64_t nextDeadline_ = 0;
  uint64_t left_ = 0;
  int64_t period_ = 0;
};

}  // namespace platform
