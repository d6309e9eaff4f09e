#include "radio/rig_follow.h"

#include <array>
#include <utility>
#include <vector>

#include "logbook/band_table.h"
#include "radio/radio.h"
#include "radio_data/rig_modes.h"

namespace radio {
namespace {

struct FollowState {
  int lastSeenBand = 0;  // the rig's band at its last reading on a band
  int lastSeenMode = 0;
  std::optional<FollowRequest> pending;
  std::string notice;  // waits to be shown; empty when none does
  std::vector<int> lastAmbiguous;  // the candidates of the last notice of an IF of several bands
  std::array<int64_t, core::BandCount + 1> lastOnBand{};
};

FollowState& State() {
  static FollowState state;
  return state;
}

std::string ShortMegahertz(int64_t hz) {
  std::string khz = std::to_string(hz / 1000 % 1000);
  return std::to_string(hz / 1'000'000) + "." + std::string(3 - khz.size(), '0') + khz;
}

std::string BandNames(const std::vector<int>& bands) {
  std::string names;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (i > 0) names += i + 1 == bands.size() ? " or " : ", ";
    names += core::BandTable[bands[i]].Label;
  }
  return names;
}

}  // namespace

void ResetFollow() { State() = FollowState{}; }

void FollowRig(const RigView& rig, const RigPosition& position, int currentBand, int operatingMode) {
  FollowState& s = State();
  if (position.band == 0) {
    // Outside every band nothing changes; on an IF of several bands the
    // operator chooses.
    if (position.candidates.size() > 1 && position.candidates != s.lastAmbiguous) {
      s.lastAmbiguous = position.candidates;
      s.notice = "Rig on " + ShortMegahertz(rig.rigHz) + " MHz: " + BandNames(position.candidates) +
                 "? Choose with Alt-1..8";
    }
    return;
  }
  s.lastAmbiguous.clear();
  s.lastOnBand[static_cast<std::size_t>(position.band)] = position.bandHz;
  if (!Configuration().followRig) return;

  int mode = LoggerModeOf(rig.mode);
  bool bandMoved = position.band != s.lastSeenBand;
  bool modeMoved = mode != 0 && mode != s.lastSeenMode;
  s.lastSeenBand = position.band;
  if (mode != 0) s.lastSeenMode = mode;
  if (!bandMoved && !modeMoved) return;

  bool otherBand = position.band != currentBand;
  if (!otherBand && (mode == 0 || mode == operatingMode)) {
    s.pending.reset();  // the rig is back where the log is
    s.notice.clear();
    return;
  }
  s.pending = FollowRequest{otherBand ? position.band : 0, mode};
  std::string modeText = rig.mode.empty() ? "" : " " + rig.mode;
  s.notice = "Rig on " + ShortMegahertz(position.bandHz) + " MHz" + modeText + ": follows at the next empty line";
}

std::optional<FollowRequest> PendingFollow() { return State().pending; }

bool FollowNoticeDue() { return !State().notice.empty(); }

std::string TakeFollowNotice() { return std::exchange(State().notice, {}); }

void FollowApplied() {
  State().pending.reset();
  State().notice.clear();
}

void LoggerLed() { FollowApplied(); }

int64_t LastFrequencyOnBand(int band) {
  return band >= 1 && band <= core::BandCount ? State().lastOnBand[static_cast<std::size_t>(band)] : 0;
}

void SetLastFrequencyOnBand(int band, int64_t hz) {
  if (band >= 1 && band <= core::BandCount) State().lastOnBand[static_cast<std::size_t>(band)] = hz;
}

}  // namespace radio
