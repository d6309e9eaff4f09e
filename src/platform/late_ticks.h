#pragma once
// When the tick after a late one is due (timer.h). Pure arithmetic on one
// clock's units (nanoseconds for the real-time thread, timer input cycles
// for the manual timer).
//
// A tick that runs late does not move the grid of deadlines: the ticks that
// fell due meanwhile run at once, one after another, so an element being
// keyed ends on the grid, as long as it would have without the delay.
//
//   deadlines:   |    |    |    |    |    |    |
//   on time:     R    R    R    R    R    R    R
//   late:        R    . . . RRR     R    R    R      (caught up, same end)
//
// Once a tick has moved a keying line, though, the element it began must
// not be cut short by a burst: the next tick runs at the first deadline at
// least half a period after that tick ran, and the deadlines before it are
// skipped. The element then lasts its ticks to within half a
// period. A delay at an edge still lengthens the element it ends; nothing
// can undo that. A backlog of more than MaxCatchUpTicks (the machine was
// suspended, the process stopped) is skipped as well: one tick runs at once
// and the rest follow on the grid.
#include <cstdint>

namespace platform {

inline constexpr int64_t MaxCatchUpTicks = 200;  // about a second

struct NextTick {
  int64_t deadline = 0;  // of the next tick to run (in the past: at once)
  uint64_t skipped = 0;  // deadlines passed over without a tick
};

// The tick due at ranDeadline has just run; it is now (the moment it ended,
// after whatever it waited for: the interrupt lock, a slow line). movedALine:
// it changed a keying line.
NextTick NextTickAfter(int64_t ranDeadline, int64_t period, bool movedALine, int64_t now);

}  // namespace platform
