/*
 * Computes the next deadline in whole periods, so skipping leaves it on the original grid.
 */
#include "platform/late_ticks.h"

namespace platform {

NextTick NextTickAfter(int64_t ranDeadline, int64_t period, bool movedALine, int64_t now) {
  NextTick next{ranDeadline + period, 0};
  if (period <= 0) return next;
  auto skip = [&](int64_t periods) {
    next.deadline += periods * period;
    next.skipped += static_cast<uint64_t>(periods);
  };
  int64_t earliest = now + period / 2;
  // With period 10, ranDeadline 100 and now 127, 110 is before 132, so skip(3) gives 140.
  if (movedALine && next.deadline < earliest) skip((earliest - next.deadline + period - 1) / period);
  if (now - next.deadline > MaxCatchUpTicks * period) skip((now - next.deadline) / period);
  return next;
}

}  // namespace platform
