#include "locator/iaru_distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "locator/geometry.h"

namespace locator {
namespace {

constexpr double KmPerDegree = 111.2;
constexpr std::size_t LocatorLength = 6;

bool SixCharacterLocator(std::string_view text) {
  return text.size() == LocatorLength && LocatorIsWellFormed(text);
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

std::optional<int> IaruDistance(std::string_view fromLocator, std::string_view toLocator) {
  if (!SixCharacterLocator(fromLocator) || !SixCharacterLocator(toLocator)) return std::nullopt;
  double fromLongitude = 0, fromLatitude = 0, toLongitude = 0, toLatitude = 0;
  LocatorToPosition(fromLocator, fromLongitude, fromLatitude);
  LocatorToPosition(toLocator, toLongitude, toLatitude);

  // The spherical law of cosines, as the contest rules write it; rounding
  // can carry the cosine just past 1 for two equal squares.
  double phi1 = Radians(fromLatitude);
  double phi2 = Radians(toLatitude);
  double cosine = std::sin(phi1) * std::sin(phi2) +
                  std::cos(phi1) * std::cos(phi2) * std::cos(Radians(fromLongitude - toLongitude));
  double angle = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi;
  return static_cast<int>(std::trunc(KmPerDegree * angle)) + 1;
}

}  // namespace locator
