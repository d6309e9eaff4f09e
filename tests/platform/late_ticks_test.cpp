// When the tick after a late one runs, on a grid of deadlines 1000 ns apart:
// caught up at once inside an element, never bursting after an edge, and
// a long backlog skipped.
#include "platform/late_ticks.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform {
namespace {

constexpr int64_t Period = 1000;
constexpr int64_t Due = 50'000;  // the deadline of the tick that ran

TEST(LateTicks, TheNextTickAfterALateOne) {
  struct Case {
    const char* what;
    int64_t ran;  // when the tick due at Due had run
    bool movedALine;
    int64_t next;
    uint64_t skipped;
  };
  const Case cases[] = {
      {"on time", Due + 30, false, Due + 1000, 0},
      {"on time, an edge", Due + 30, true, Due + 1000, 0},
      // Inside an element the ticks that fell due run at once.
      {"woke 2.5 periods late", Due + 2510, false, Due + 1000, 0},
      {"a tick that took 1.7 periods", Due + 1710, false, Due + 1000, 0},
      // After an edge the element it began keeps its length to within half
      // a period: the next tick comes at least half a period after it.
      {"an edge 0.4 periods late", Due + 400, true, Due + 1000, 0},
      {"an edge 0.5 periods late", Due + 500, true, Due + 1000, 0},
      {"an edge 0.6 periods late", Due + 600, true, Due + 2000, 1},
      {"an edge 2.7 periods late", Due + 2700, true, Due + 4000, 3},
      // Suspended, stopped: one tick at once, the rest on the grid.
      {"200 periods behind", Due + 200'510, false, Due + 1000, 0},
      {"a minute behind", Due + 60'000'010, false, Due + 60'000'000, 59'999},
      {"a minute behind, an edge", Due + 60'000'010, true, Due + 60'001'000, 60'000},
  };
  for (const Case& c : cases) {
    NextTick next = NextTickAfter(Due, Period, c.movedALine, c.ran);
    EXPECT_EQ(next.deadline, c.next) << c.what;
    EXPECT_EQ(next.skipped, c.skipped) << c.what;
  }
}

}  // namespace
}  // namespace platform
