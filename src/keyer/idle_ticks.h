#pragma once
// The keyer's idle ticks. While nothing is keyed or waits to be keyed, a
// tick only counts: the place in the 11-tick cycle, the slow-tick counters
// (the TX/RX letter's, the CQ loop's, the active time) and the level
// outputs written again as they are. Such ticks need not run one by one:
// the timer sleeps through them and counts them in one step, with every
// counter where running them would have left it.
//
// A tick is not idle when it would change something else: text in
// CwSendBuffer, a PTT line that is not yet where the tick puts it, Caps
// Lock on SSB that the slow tick has yet to apply, the CQ loop's restart,
// the TX/RX letter to redraw, or the clock's next second.
#include <cstdint>

#include "platform/timer.h"

namespace keyer {

// How many ticks from the next one on are idle (0 when the next one must
// run, or when the keyer's handlers are not the ones installed).
uint64_t IdleTicksAhead();
// Counts that many idle ticks as run: only counters move (what the ticks
// would write again is already there, or they would not be idle).
void PassIdleTicks(uint64_t count);

inline platform::IdleTicks KeyerIdleTicks() { return {IdleTicksAhead, PassIdleTicks}; }

}  // namespace keyer
