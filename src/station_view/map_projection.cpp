/*
 * Turns longitude and latitude into drawing coordinates around a fixed centre. ToMap takes the
 * great-circle distance and azimuth from the centre and hands both to AtDistance, which scales and
 * places them. MapRadiusFor supplies a radius to construct the projection with.
 */
#include "station_view/map_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace station_view {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

MapProjection::MapProjection(double longitude, double latitude, double radiusKm, double centrePx, double radiusPx)
    : longitude_(longitude),
      latitude_(latitude),
      radiusKm_(radiusKm),
      centrePx_(centrePx),
      radiusPx_(radiusPx),
      sinLatitude_(std::sin(Radians(latitude))),
      cosLatitude_(std::cos(Radians(latitude))) {}

double MapProjection::DistanceKm(double longitude, double latitude) const {
  double phi = Radians(latitude);
  double cosine = sinLatitude_ * std::sin(phi) + cosLatitude_ * std::cos(phi) * std::cos(Radians(longitude - longitude_));
  // Rounding can push the cosine just past 1 or -1, where acos gives NaN, so it is clamped first.
  return Degrees(std::acos(std::clamp(cosine, -1.0, 1.0))) * KmPerDegree;
}

double MapProjection::AzimuthDegrees(double longitude, double latitude) const {
  double phi = Radians(latitude);
  double dLambda = Radians(longitude - longitude_);
  double y = std::sin(dLambda) * std::cos(phi);
  double x = cosLatitude_ * std::sin(phi) - sinLatitude_ * std::cos(phi) * std::cos(dLambda);
  // East is the first argument and north the second, so the angle runs clockwise from north; due
  // west comes out as -90 and becomes 270.
  double azimuth = Degrees(std::atan2(y, x));
  return azimuth < 0 ? azimuth + 360 : azimuth;
}

MapPoint MapProjection::AtDistance(double km, double azimuthDegrees) const {
  double r = km / radiusKm_ * radiusPx_;
  double a = Radians(azimuthDegrees);
  // SVG's y grows downward, so north is subtracted.
  return {centrePx_ + r * std::sin(a), centrePx_ - r * std::cos(a)};
}

MapPoint MapProjection::ToMap(double longitude, double latitude) const {
  return AtDistance(DistanceKm(longitude, latitude), AzimuthDegrees(longitude, latitude));
}

double MapRadiusFor(double farthestKm) {
  constexpr double Radii[] = {300, 400, 500, 600, 800, 1000, 1200, 1500, 2000, 2500, 3000, 4000, 5000, 7500, 10000, 15000, 20000};
  for (double radius : Radii) {
    // An 8 % margin: 700 km needs 756 and gets 800, 750 km needs 810 and gets 1000.
    if (farthestKm * 1.08 <= radius) return radius;
  }
  return 20000;
}

}  // namespace station_view
