#pragma once
// Bearings against what a rotator can do. A bearing is degrees clockwise
// from north, 0..360; a rotator turns between its model's limits, which
// may span less than a circle (0..180) or more (-180..450, where some
// bearings can be reached two ways).
#include <optional>

namespace radio {

struct RotatorLimits {
  double minAzimuth = 0;
  double maxAzimuth = 360;
  double minElevation = 0;
  double maxElevation = 0;
};

// A heading or command as a bearing in [0, 360).
double Bearing(double azimuth);
// The azimuth to command for the bearing: of the ways to express it
// (bearing - 360, bearing, bearing + 360) one within the limits, the one
// nearest the heading when there are several; nothing when none is.
std::optional<double> RotatorAzimuthFor(double bearing, double heading, const RotatorLimits& limits);

}  // namespace radio
