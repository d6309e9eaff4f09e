#include "radio/antenna.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "locator/geometry.h"
#include "logbook/contest_header.h"
#include "platform/notices.h"
#include "radio/radio.h"
#include "radio/radio_view.h"
#include "radio_data/rotator_limits.h"

namespace radio {
namespace {

constexpr char DegreeSign = '\xF8';

std::string WholeDegrees(double degrees) { return std::to_string(static_cast<int>(std::lround(degrees))); }

}  // namespace

std::optional<double> BearingToLocator(std::string_view locator) {
  bool square = locator::IsSquare(locator);
  if ((!square && !locator::LocatorIsWellFormed(locator)) || !locator::LocatorIsWellFormed(core::OwnLocator.View())) {
    return std::nullopt;
  }
  double longitude = 0, latitude = 0;
  locator::LocatorToPosition(locator, longitude, latitude);
  if (square) {
    // Without its sub-square the position is that of the square's first
    // sub-square; the square's centre is 1 degree east and half a degree
    // north of the square's corner.
    longitude += 1.0 - 1.0 / 24;
    latitude += 0.5 - 1.0 / 48;
  }
  int16_t km = 0;
  double azimuth = 0;
  locator::ComputeQrb(locator::OwnLatitude, latitude, locator::OwnLongitude, longitude, km, azimuth);
  return Bearing(azimuth);
}

void AntennaKey(std::string_view locator) {
  if (!HasRotator()) return;
  const RotatorView& rotator = Rotator();
  if (rotator.target) {
    StopRotator();
    RotatorTurnEnded(rotator.turn);
    return;
  }
  if (!rotator.open || !rotator.reading) {
    platform::PostNotice("Alt-A: the rotator is not connected");
    return;
  }
  std::optional<double> bearing = BearingToLocator(locator);
  if (!bearing) {
    platform::PostNotice("Alt-A: no locator to turn the antenna to");
    return;
  }
  const RotatorLimits& limits = rotator.limits;
  std::optional<double> azimuth = RotatorAzimuthFor(*bearing, rotator.heading, limits);
  if (!azimuth) {
    platform::PostNotice("Alt-A: " + WholeDegrees(*bearing) + DegreeSign + " is beyond the rotator (" +
                         WholeDegrees(limits.minAzimuth) + ".." + WholeDegrees(limits.maxAzimuth) + DegreeSign + ")");
    return;
  }
  double elevation = std::clamp(rotator.elevation, std::min(limits.minElevation, limits.maxElevation),
                                std::max(limits.minElevation, limits.maxElevation));
  int turn = rotator.turn + 1;
  if (TurnRotator(turn, *azimuth, elevation)) RotatorTurnStarted(turn, *bearing);
}

}  // namespace radio
