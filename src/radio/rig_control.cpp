#include "radio/rig_control.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "logbook/band_log.h"
#include "platform/notices.h"
#include "radio/radio.h"
#include "radio/radio_view.h"
#include "radio/rig_follow.h"
#include "radio_data/band_plan.h"
#include "radio_data/contact_frequencies.h"
#include "radio_data/rig_modes.h"

namespace radio {
namespace {

// A completed contact whose reading at once has not come yet.
struct AwaitedReading {
  int band = 0;
  int contact = 0;
  int64_t keptHz = 0;  // what NAME.FRQ holds for it; 0: nothing
};
constexpr std::size_t AwaitedReadingsKept = 8;  // a reading lost with a failure is not waited for forever

struct Control {
  int lastCommand = 0;
  int owedTune = 0;  // the number of the command owed; 0: none
  int owedMode = 0;
  bool frequencyFileFailed = false;  // noticed once; the logger goes on without the file
  std::deque<AwaitedReading> awaited;
};

Control& State() {
  static Control control;
  return control;
}

bool Contains(const std::vector<int>& bands, int band) { return std::find(bands.begin(), bands.end(), band) != bands.end(); }

int64_t BandFrequencyToTune(int band) {
  int64_t hz = LastFrequencyOnBand(band);
  return hz != 0 ? hz : UsualFrequency(band, core::OperatingMode);
}

void Tune(int band) {
  Control& c = State();
  c.owedTune = ++c.lastCommand;
  TuneRig(RigFrequencyFor(band, BandFrequencyToTune(band), Configuration().transverters), c.owedTune);
}

void SetMode(int mode) {
  Control& c = State();
  c.owedMode = ++c.lastCommand;
  SetRigMode(RigModeFor(mode), c.owedMode);
}

// The rig's frequency for the contact into NAME.FRQ, with whether the rig is
// in FM.
void Keep(int band, int contact, int64_t hz) {
  std::string reason;
  Control& c = State();
  bool fm = IsFmRigMode(Rig().mode);
  if (!AppendContactFrequency(band, contact, hz, reason, fm) && !c.frequencyFileFailed) {
    c.frequencyFileFailed = true;
    platform::PostNotice(reason + "; rig frequencies are not kept");
  }
}

}  // namespace

void ResetRigControl() { State() = Control{}; }

bool TuneRigTo(int band, int64_t bandHz) {
  Control& c = State();
  c.owedTune = ++c.lastCommand;
  return TuneRig(RigFrequencyFor(band, bandHz, Configuration().transverters), c.owedTune);
}

void LoggerChangedBand(int band, int previousBand) {
  if (!HasRig()) return;
  LoggerLed();
  // A band change refused (contacts that wait to be stored) leaves the rig too.
  if (core::CurrentBand != band) return;
  Control& c = State();
  if (!Rig().open) {
    // Owed: brought at the first reading of the next connection.
    c.owedTune = c.owedMode = ++c.lastCommand;
    return;
  }
  // Where the rig was until now: on an IF of several bands the log's band
  // before the change says which.
  RigPosition before = LocateRigFrequency(Rig().rigHz, previousBand, Configuration().transverters);
  bool onBand = before.band == band || (before.band == 0 && Contains(before.candidates, band));
  if (!onBand || c.owedTune != 0) Tune(band);
  if (RigLoggerMode() != core::OperatingMode || c.owedMode != 0) SetMode(core::OperatingMode);
}

void LoggerChangedMode(int mode) {
  if (!HasRig()) return;
  LoggerLed();
  Control& c = State();
  if (!Rig().open) {
    c.owedMode = ++c.lastCommand;
    return;
  }
  // A mode still on its way replaces what is in the rig's queue, even when
  // the rig reads the new mode already.
  if (RigLoggerMode() != mode || c.owedMode != 0) SetMode(mode);
}

std::string BringRigToTheLog() {
  Control& c = State();
  if (c.owedTune == 0 && c.owedMode == 0) return {};
  std::string brought;
  int band = core::CurrentBand;
  if (c.owedTune != 0) {
    // A frequency several bands share may be any of them: it is tuned to
    // the band's own last frequency.
    if (RigPositionNow().candidates != std::vector<int>{band}) {
      Tune(band);
      brought = "tuned to " + NoticeMegahertz(BandFrequencyToTune(band)) + " MHz";
    } else {
      c.owedTune = 0;
    }
  }
  if (c.owedMode != 0) {
    if (RigLoggerMode() != core::OperatingMode) {
      SetMode(core::OperatingMode);
      brought += (brought.empty() ? "set to " : " ") + std::string(RigModeFor(core::OperatingMode));
    } else {
      c.owedMode = 0;
    }
  }
  // The readings until the rig got there are no move of the rig to follow.
  if (!brought.empty()) LoggerLed();
  return brought;
}

void RigCommandCarried(int command) {
  Control& c = State();
  if (c.owedTune == command) c.owedTune = 0;
  if (c.owedMode == command) c.owedMode = 0;
}

void KeepContactFrequency(int band, int contact) {
  if (!HasRig() || !Rig().open) return;
  RigPosition position = RigPositionNow();
  AwaitedReading awaited{band, contact, 0};
  // The rig elsewhere: the band table's frequency stays.
  if (position.band == band) {
    Keep(band, contact, position.bandHz);
    awaited.keptHz = position.bandHz;
  }
  Control& c = State();
  if (c.awaited.size() == AwaitedReadingsKept) c.awaited.pop_front();
  c.awaited.push_back(awaited);
  ReadRigForContact(band, contact);
}

void RigReadForContact(int band, int contact, int64_t rigHz) {
  Control& c = State();
  auto found = std::find_if(c.awaited.begin(), c.awaited.end(),
                            [&](const AwaitedReading& a) { return a.band == band && a.contact == contact; });
  if (found == c.awaited.end()) return;
  int64_t kept = found->keptHz;
  c.awaited.erase(found);
  RigPosition position = LocateRigFrequency(rigHz, band, Configuration().transverters);
  if (position.band == band && position.bandHz != kept) Keep(band, contact, position.bandHz);
}

void LoadBandFrequencies() {
  if (!HasRig()) return;
  State().frequencyFileFailed = false;
  ContactFrequencies frequencies = ContactFrequencies::Read();
  for (int band = 1; band <= core::BandCount; ++band) {
    if (int64_t hz = frequencies.LastOnBand(band)) SetLastFrequencyOnBand(band, hz);
  }
}

}  // namespace radio
