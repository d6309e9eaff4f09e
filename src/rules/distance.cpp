#include "rules/distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "locator/geometry.h"

namespace rules {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The locator whose centre is measured from: itself, or the middle
// sub-square of its square ("JO65" and "JO65FR" both give JO65MM) when
// squares are enough.
std::optional<std::string> MeasuredLocator(const Rules& rules, std::string_view locator) {
  if (rules.Locator == LocatorNeeded::Full) {
    if (!locator::IsFullLocator(locator)) return std::nullopt;
    return std::string(locator);
  }
  std::string_view square = locator.substr(0, std::min<std::size_t>(locator.size(), 4));
  if (!locator::IsSquare(square) || (locator.size() != 4 && !locator::IsFullLocator(locator))) return std::nullopt;
  return std::string(square) + "MM";
}

int64_t Rounded(double km, Rounding rounding) {
  switch (rounding) {
    case Rounding::Nearest: return static_cast<int64_t>(std::round(km));
    case Rounding::Up: return static_cast<int64_t>(std::ceil(km));
    case Rounding::Down: break;
  }
  return static_cast<int64_t>(std::trunc(km));
}

}  // namespace

bool LocatorCounts(const Rules& rules, std::string_view locator) { return MeasuredLocator(rules, locator).has_value(); }

DistanceFrom::DistanceFrom(const Rules& rules, std::string_view ownLocator) : rules_(&rules) {
  // The own locator is whole even where the rules take squares from others.
  std::string_view own = ownLocator;
  if (rules.Locator == LocatorNeeded::Square && locator::IsFullLocator(own)) own = own.substr(0, 4);
  auto measured = MeasuredLocator(rules, own);
  if (!measured) return;
  double latitude = 0;
  locator::LocatorToPosition(*measured, longitude_, latitude);
  sinLatitude_ = std::sin(Radians(latitude));
  cosLatitude_ = std::cos(Radians(latitude));
  valid_ = true;
}

std::optional<int64_t> DistanceFrom::To(std::string_view locator) const {
  auto measured = MeasuredLocator(*rules_, locator);
  if (!valid_ || !measured) return std::nullopt;
  double toLongitude = 0, toLatitude = 0;
  locator::LocatorToPosition(*measured, toLongitude, toLatitude);
  // The spherical law of cosines, as the contest rules write it; rounding
  // can carry the cosine just past 1 for two equal squares.
  double phi2 = Radians(toLatitude);
  double cosine = sinLatitude_ * std::sin(phi2) + cosLatitude_ * std::cos(phi2) * std::cos(Radians(longitude_ - toLongitude));
  double angle = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi;
  int64_t km = Rounded(rules_->KmPerDegree * angle, rules_->KmRounding) + rules_->KmAdded;
  return std::max(km, rules_->KmMinimum);
}

}  // namespace rules
