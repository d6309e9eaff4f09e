// A timer held up while the keyer sends (the manual timer's DelayManualTimer
// plays a thread that woke late): the ticks that fell due run at once, so
// the element being keyed ends on the tick grid as it would have without
// the delay; a delay that holds up an edge lengthens only the element that
// edge ends, and the next one keeps its length to within half a tick.
#include <cstdint>
#include <vector>

#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "keyer/send_buffer.h"
#include "keyer/timer_engine.h"
#include "keyer/timing.h"
#include "platform/clock.h"
#include "platform/ports.h"
#include "platform/timer.h"

namespace keyer::testing {
namespace {

constexpr double Period = 5957.0 * 1e9 / platform::TimerInputHz;  // ns of a fast tick
constexpr uint16_t Com1 = 0x3FC;

bool KeyDown() { return (platform::PortIn(Com1) & 0x01) != 0; }

class LateTickTest : public KeyerTest {
 protected:
  struct Edge {
    uint64_t tick;  // the fast tick (from 1) that moved the key line
    int64_t at;     // the clock when it ran
  };

  void SetUp() override {
    SetSpeed(22, KeyboardFlush::No);
    QueueText("III");
  }

  void Tick() {
    bool before = KeyDown();
    int64_t at = platform::MonotonicNanoseconds();
    Ticks(1);
    if (KeyDown() != before) edges.push_back({TicksRun(), at});
  }
  // Ticks until the key line has moved count times in all.
  bool TickUntilEdges(std::size_t count) {
    for (int i = 0; i < 5000 && edges.size() < count; ++i) Tick();
    return edges.size() >= count;
  }
  // The next tick ends the dot being keyed.
  static bool DotEndsAtTheNextTick() {
    bool keyerTick = FastTickCount.load() + 1 < TicksPerCycle;
    return keyerTick && ElementTick.load() == KeyerTiming.DotTicks.load();
  }

  // How long element i lasted, in periods, and how many ticks ran for it.
  double Lasted(std::size_t i) const { return static_cast<double>(edges[i + 1].at - edges[i].at) / Period; }
  double TicksFor(std::size_t i) const { return static_cast<double>(edges[i + 1].tick - edges[i].tick); }

  std::vector<Edge> edges;
};

TEST_F(LateTickTest, ADelayInsideAnElementLeavesItsLength) {
  ASSERT_TRUE(TickUntilEdges(1));  // the first dot is keyed
  for (int i = 0; i < 3; ++i) Tick();
  platform::DelayManualTimer(static_cast<int64_t>(2.5 * Period));
  ASSERT_TRUE(TickUntilEdges(6));
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    EXPECT_NEAR(Lasted(i), TicksFor(i), 0.001) << "element " << i << " is off the grid";
  }
  EXPECT_EQ(platform::GetTimerStatistics().missedTicks, 0u) << "every tick ran";
}

TEST_F(LateTickTest, ADelayAtAnEdgeLengthensOnlyTheElementItEnds) {
  for (double late : {0.3, 0.7, 1.6, 2.4}) {
    SCOPED_TRACE(late);
    edges.clear();
    ASSERT_TRUE(TickUntilEdges(1));
    while (!DotEndsAtTheNextTick()) Tick();
    platform::DelayManualTimer(static_cast<int64_t>(late * Period));
    ASSERT_TRUE(TickUntilEdges(4));
    EXPECT_NEAR(Lasted(0), TicksFor(0) + late, 0.001) << "the dot lasts as long as its end was held up";
    EXPECT_GE(Lasted(1), TicksFor(1) - 0.5) << "the gap after it is not cut short";
    EXPECT_LE(Lasted(1), TicksFor(1) + 0.5);
    EXPECT_NEAR(Lasted(2), TicksFor(2), 0.001) << "the next dot is on the grid again";
    ASSERT_TRUE(SendAll());
    QueueText("III");
  }
}

}  // namespace
}  // namespace keyer::testing
