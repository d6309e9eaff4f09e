#include "radio/rig_follow.h"

#include <array>
#include <utility>
#include <vector>

#include "logbook/band_table.h"
#include "radio/radio.h"
#include "radio_data/band_plan.h"
#include "radio_data/rig_modes.h"

namespace radio {
namespace {

enum class NoticeKind { None, Follow, SeveralBands };

struct FollowState {
  int lastSeenBand = 0;  // the rig's band at its last reading on a band
  int lastSeenMode = 0;
  std::optional<FollowRequest> pending;
  // The notice that waits to be shown. Its text is made when it is taken,
  // from the rig's latest reading, so that it never names an older one.
  NoticeKind due = NoticeKind::None;
  std::string shown;     // the notice given out, while it still holds
  NoticeKind shownKind = NoticeKind::None;
  std::string withdrawn;  // one given out that no longer holds, to be taken back
  std::vector<int> lastAmbiguous;  // the candidates of the last notice of an IF of several bands
  int64_t latestRigHz = 0;
  int64_t latestBandHz = 0;  // of the latest reading on a band
  std::string latestMode;
  std::array<int64_t, core::BandCount + 1> lastOnBand{};
};

FollowState& State() {
  static FollowState state;
  return state;
}

std::string BandNames(const std::vector<int>& bands) {
  std::string names;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (i > 0) names += i + 1 == bands.size() ? " or " : ", ";
    names += core::BandTable[bands[i]].Label;
  }
  return names;
}

// What waits, or was shown, holds no longer.
void Obsolete(NoticeKind kind) {
  FollowState& s = State();
  if (s.due == kind) s.due = NoticeKind::None;
  if (s.shownKind == kind && !s.shown.empty()) s.withdrawn = std::exchange(s.shown, {});
  if (s.shownKind == kind) s.shownKind = NoticeKind::None;
}

void NoticeDue(NoticeKind kind) {
  Obsolete(NoticeKind::Follow);
  Obsolete(NoticeKind::SeveralBands);
  State().due = kind;
}

}  // namespace

void ResetFollow() { State() = FollowState{}; }

void FollowRig(const RigView& rig, const RigPosition& position, int currentBand, int operatingMode) {
  FollowState& s = State();
  s.latestRigHz = rig.rigHz;
  if (position.band == 0) {
    // Outside every band nothing changes; on an IF of several bands the
    // operator chooses.
    if (position.candidates.size() > 1 && position.candidates != s.lastAmbiguous) {
      s.lastAmbiguous = position.candidates;
      NoticeDue(NoticeKind::SeveralBands);
    }
    return;
  }
  if (!s.lastAmbiguous.empty()) Obsolete(NoticeKind::SeveralBands);
  s.lastAmbiguous.clear();
  s.lastOnBand[static_cast<std::size_t>(position.band)] = position.bandHz;
  s.latestBandHz = position.bandHz;
  s.latestMode = rig.mode;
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
    Obsolete(NoticeKind::Follow);
    return;
  }
  s.pending = FollowRequest{otherBand ? position.band : 0, mode};
  NoticeDue(NoticeKind::Follow);
}

std::optional<FollowRequest> PendingFollow() { return State().pending; }

bool FollowNoticeDue() { return State().due != NoticeKind::None || !State().withdrawn.empty(); }

std::string TakeFollowNotice() {
  FollowState& s = State();
  std::string text;
  switch (s.due) {
    case NoticeKind::None: return {};
    case NoticeKind::Follow:
      text = "Rig on " + NoticeMegahertz(s.latestBandHz) + " MHz" + (s.latestMode.empty() ? "" : " " + s.latestMode) +
             ": follows at the next empty line";
      break;
    case NoticeKind::SeveralBands:
      text = "Rig on " + NoticeMegahertz(s.latestRigHz) + " MHz: " + BandNames(s.lastAmbiguous) + "? Choose with Alt-1..8";
      break;
  }
  s.shown = text;
  s.shownKind = s.due;
  s.due = NoticeKind::None;
  return text;
}

std::string TakeWithdrawnNotice() { return std::exchange(State().withdrawn, {}); }

void FollowApplied() {
  State().pending.reset();
  Obsolete(NoticeKind::Follow);
}

void LoggerLed() {
  FollowApplied();
  Obsolete(NoticeKind::SeveralBands);
}

int64_t LastFrequencyOnBand(int band) {
  return band >= 1 && band <= core::BandCount ? State().lastOnBand[static_cast<std::size_t>(band)] : 0;
}

void SetLastFrequencyOnBand(int band, int64_t hz) {
  if (band >= 1 && band <= core::BandCount) State().lastOnBand[static_cast<std::size_t>(band)] = hz;
}

}  // namespace radio
