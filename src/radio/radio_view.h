#pragma once
// What the foreground knows of the rig and the rotator: the events the
// device threads post land here, between keys. Foreground only.
#include <cstdint>
#include <optional>
#include <string>

#include "radio_data/rotator_limits.h"
#include "radio_data/transverters.h"

namespace radio {

struct RigView {
  bool open = false;     // connected now, and gave a good reading
  bool reading = false;  // a frequency was read since it opened (from its first reading on)
  int64_t rigHz = 0;
  std::string mode;      // as Hamlib names it; empty when the rig does not tell
};

struct RotatorView {
  bool open = false;  // as the rig's
  bool reading = false;
  double heading = 0;  // as the rotator reports it (may be below 0 or past 360)
  double elevation = 0;
  RotatorLimits limits;
  std::optional<double> target;  // the bearing it turns to, while it turns
  int turn = 0;                  // number of the last turn asked for
};

const RigView& Rig();
const RotatorView& Rotator();
// What the rig's frequency means for the log now (on a shared IF it
// depends on the log's current band); nothing without a reading.
RigPosition RigPositionNow();
// The rig's mode as the log's (1 SSB, 2 CW); 0 without one.
int RigLoggerMode();
// Start-up values: nothing known, nothing open.
void ResetViews();

// The events of the device threads. A device opened gives its first
// reading in the same event, right after: the rig's first reading of a
// connection tells that it is back (again: after a failure) and brings
// the rig to what it owes the log (rig_control.h).
void RigOpened(bool again);
void RigFailed(const std::string& reason, bool wasWorking);
void RigRead(int64_t hz, const std::string& mode);
void RigRefused(const std::string& what);
void RotatorOpened(const RotatorLimits& limits, bool again);
void RotatorFailed(const std::string& reason, bool wasWorking);
void RotatorRead(double azimuth, double elevation);
// The turn ended (the antenna arrived, stopped, or was stopped).
void RotatorTurnEnded(int turn);
void RotatorRefused(const std::string& what);

// The foreground's own changes: a turn begun, a turn stopped.
void RotatorTurnStarted(int turn, double bearing);

}  // namespace radio
