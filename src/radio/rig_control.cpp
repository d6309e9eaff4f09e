#include "radio/rig_control.h"

#include <string>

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

bool frequencyFileFailed = false;  // noticed once; the logger goes on without the file

}  // namespace

void LoggerChangedBand(int band) {
  if (!HasRig()) return;
  LoggerLed();
  // A band change refused (contacts that wait to be stored) leaves the rig too.
  if (!Rig().open || core::CurrentBand != band) return;
  if (RigPositionNow().band != band) {
    int64_t hz = LastFrequencyOnBand(band);
    if (hz == 0) hz = UsualFrequency(band, core::OperatingMode);
    TuneRig(RigFrequencyFor(band, hz, Configuration().transverters));
  }
  if (RigLoggerMode() != core::OperatingMode) SetRigMode(RigModeFor(core::OperatingMode));
}

void LoggerChangedMode(int mode) {
  if (!HasRig()) return;
  LoggerLed();
  if (Rig().open && RigLoggerMode() != mode) SetRigMode(RigModeFor(mode));
}

void KeepContactFrequency(int band, int contact) {
  if (!HasRig() || !Rig().open) return;
  RigPosition position = RigPositionNow();
  if (position.band != band) return;  // the rig is elsewhere: the band table's frequency stays
  std::string reason;
  bool fm = IsFmRigMode(Rig().mode);
  if (!AppendContactFrequency(band, contact, position.bandHz, reason, fm) && !frequencyFileFailed) {
    frequencyFileFailed = true;
    platform::PostNotice(reason + "; rig frequencies are not kept");
  }
}

void LoadBandFrequencies() {
  if (!HasRig()) return;
  frequencyFileFailed = false;
  ContactFrequencies frequencies = ContactFrequencies::Read();
  for (int band = 1; band <= core::BandCount; ++band) {
    if (int64_t hz = frequencies.LastOnBand(band)) SetLastFrequencyOnBand(band, hz);
  }
}

}  // namespace radio
