#pragma once
// The log follows the rig: when the rig moves to another band or mode the
// log changes too, as Alt-1..8 and Alt-F3 / Alt-F4 would, at a moment the
// entry line makes safe; until then the change waits. It follows moves of
// the rig, not differences between rig and log: a band or mode the logger
// asked for itself (or one the rig could not take) is never followed back.
// Foreground only.
#include <cstdint>
#include <optional>
#include <string>

#include "radio/radio_view.h"

namespace radio {

struct FollowRequest {
  int band = 0;  // the band to change to; 0: the band stays
  int mode = 0;  // the rig's mode as the log's (1 SSB, 2 CW); 0 unknown
};

void ResetFollow();
// A reading of the rig and what it means, against the log's band and mode now.
void FollowRig(const RigView& rig, const RigPosition& position, int currentBand, int operatingMode);
// What waits for the safe moment.
std::optional<FollowRequest> PendingFollow();
// The notice of what waits (or of an IF that several bands share), once,
// naming the rig's latest reading: empty after it was taken.
std::string TakeFollowNotice();
// A notice taken earlier that holds no longer (the log followed, the rig
// came back, the logger led): to be taken off the notice line, once.
std::string TakeWithdrawnNotice();
// A notice to show or to take back.
bool FollowNoticeDue();
void FollowApplied();
// The logger changed band or mode itself: whatever waited is dropped.
void LoggerLed();

// The last frequency seen on each band in this contest (0: none yet).
int64_t LastFrequencyOnBand(int band);
void SetLastFrequencyOnBand(int band, int64_t hz);

}  // namespace radio
