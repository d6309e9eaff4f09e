/*
 * Keeps the foreground's record of each device and changes it as the events posted by the device
 * threads run. The records have no lock, so everything here must stay on the foreground thread. An
 * opening only marks the device open and clears its reading flag; the reading that follows in the
 * same event fills in the values and redraws the display. A rig reading also drives the log's
 * following of the rig and any commands still owed to it.
 */
#include "radio/radio_view.h"

#include <cmath>

#include "logbook/band_log.h"
#include "platform/notices.h"
#include "radio/radio.h"
#include "radio/radio_display.h"
#include "radio/rig_control.h"
#include "radio/rig_follow.h"
#include "radio_data/rig_modes.h"

namespace radio {
namespace {

RigView rigView;
RotatorView rotatorView;
// The rig works again after a failure: its first reading completes the news.
bool rigBackToTell = false;

std::string RigName() { return "Rig (" + (HasRig() ? Configuration().rig->Describe() : std::string()) + ")"; }
std::string RotatorName() {
  return "Rotator (" + (HasRotator() ? Configuration().rotator->Describe() : std::string()) + ")";
}

std::string FailureNotice(const std::string& name, const std::string& reason, bool wasWorking) {
  return wasWorking ? name + ": lost (" + reason + "); reconnecting" : name + ": cannot connect (" + reason + "); retrying";
}

}  // namespace

const RigView& Rig() { return rigView; }
const RotatorView& Rotator() { return rotatorView; }

void ResetViews() {
  rigView = {};
  rotatorView = {};
  rigBackToTell = false;
}

// A failure leaves the old rigHz in place, so the reading flag decides whether it counts.
RigPosition RigPositionNow() {
  if (!rigView.reading) return {};
  return LocateRigFrequency(rigView.rigHz, core::CurrentBand, Configuration().transverters);
}

int RigLoggerMode() { return rigView.reading ? LoggerModeOf(rigView.mode) : 0; }

void RigOpened(bool again) {
  rigView.open = true;
  rigView.reading = false;
  // The notice waits for the first reading, so that it can also say what the rig was brought to.
  rigBackToTell = again;
}

void RigFailed(const std::string& reason, bool wasWorking) {
  rigView.open = false;
  rigView.reading = false;
  platform::PostNotice(FailureNotice(RigName(), reason, wasWorking));
  RedrawRadioDisplay();
}

void RigRead(int64_t hz, const std::string& mode) {
  // Taken before the flag is set; the flag must then be set before the calls below, since
  // RigPositionNow and RigLoggerMode give nothing without it.
  bool first = !rigView.reading;
  rigView.reading = true;
  rigView.rigHz = hz;
  rigView.mode = mode;
  FollowRig(rigView, RigPositionNow(), core::CurrentBand, core::OperatingMode);
  if (first) {
    std::string brought = BringRigToTheLog();
    if (rigBackToTell) platform::PostNotice(RigName() + ": connected again" + (brought.empty() ? "" : "; " + brought));
    rigBackToTell = false;
  }
  RedrawRadioDisplay();
}

void RigRefused(const std::string& what) { platform::PostNotice(RigName() + ": refused " + what); }

void RotatorOpened(const RotatorLimits& limits, bool again) {
  rotatorView.open = true;
  rotatorView.reading = false;
  rotatorView.limits = limits;
  if (again) platform::PostNotice(RotatorName() + ": connected again");
}

void RotatorFailed(const std::string& reason, bool wasWorking) {
  rotatorView.open = false;
  rotatorView.reading = false;
  // A failed poll posts no end of turn, so without this the display would still show the old
  // target after a reconnection.
  rotatorView.target.reset();
  platform::PostNotice(FailureNotice(RotatorName(), reason, wasWorking));
  RedrawRadioDisplay();
}

void RotatorRead(double azimuth, double elevation) {
  rotatorView.reading = true;
  rotatorView.heading = azimuth;
  rotatorView.elevation = elevation;
  RedrawRadioDisplay();
}

void RotatorTurnEnded(int turn) {
  if (turn != rotatorView.turn) return;  // an earlier turn's end, after a new one began
  rotatorView.target.reset();
  RedrawRadioDisplay();
}

void RotatorRefused(const std::string& what) { platform::PostNotice(RotatorName() + ": refused " + what); }

void RotatorTurnStarted(int turn, double bearing) {
  rotatorView.turn = turn;
  rotatorView.target = bearing;
  RedrawRadioDisplay();
}

}  // namespace radio
