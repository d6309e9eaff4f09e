#include "locator/iaru_distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "locator/geometry.h"

namespace locator {
namespace {

constexpr double KmPerDegree = 111.2;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

std::optional<int> IaruDistance(std::string_view fromLocator, std::string_view toLocator) {
  return IaruDistanceFrom(fromLocator).To(toLocator);
}

IaruDistanceFrom::IaruDistanceFrom(std::string_view fromLocator) {
  if (!IsFullLocator(fromLocator)) return;
  double latitude = 0;
  LocatorToPosition(fromLocator, longitude_, latitude);
  sinLatitude_ = std::sin(Radians(latitude));
  cosLatitude_ = std::cos(Radians(latitude));
  valid_ = true;
}

std::optional<int> IaruDistanceFrom::To(std::string_view toLocator) const {
  if (!valid_ || !IsFullLocator(toLocator)) return std::nullopt;
  double toLongitude = 0, toLatitude = 0;
  LocatorToPosition(toLocator, toLongitude, toLatitude);

  // The spherical law of cosines, as the contest rules write it; rounding
  // can carry the cosine just past 1 for two equal squares.
  double phi2 = Radians(toLatitude);
  double cosine = sinLatitude_ * std::sin(phi2) + cosLatitude_ * std::cos(phi2) * std::cos(Radians(longitude_ - toLongitude));
  double angle = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi;
  return static_cast<int>(std::trunc(KmPerDegree * angle)) + 1;
}

}  // namespace locator
