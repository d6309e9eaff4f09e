/*
 * Normalises azimuths and picks the nearest reachable way to a bearing.
 */
#include "radio_data/rotator_limits.h"

#include <cmath>

namespace radio {

double Bearing(double azimuth) {
  double bearing = std::fmod(azimuth, 360.0);
  if (bearing < 0) bearing += 360.0;
  // A tiny negative remainder plus 360 can round to exactly 360, which must read as 0.
  return bearing >= 360.0 ? 0.0 : bearing;
}

std::optional<double> RotatorAzimuthFor(double bearing, double heading, const RotatorLimits& limits) {
  std::optional<double> best;
  for (double candidate : {bearing - 360.0, bearing, bearing + 360.0}) {
    if (candidate < limits.minAzimuth || candidate > limits.maxAzimuth) continue;
    // Limits -180..450, bearing 10, heading 400: 10 and 370 are reachable, and 370 wins.
    if (!best || std::fabs(candidate - heading) < std::fabs(*best - heading)) best = candidate;
  }
  return best;
}

}  // namespace radio
