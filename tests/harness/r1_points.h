#pragma once
// The points of one contact by the IARU Region 1 rule, worked out in the
// tests apart from the program's own geometry: the centres of the two
// six-character squares, the great-circle angle between them (haversine),
// 111.2 km per degree, truncated, plus 1 km. Score checks compare the
// program's claims with these.
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace harness {

struct SquareCentre {
  double longitude = 0, latitude = 0;  // degrees
};

// The centre of a six-character locator (AA00AA to RR99XX, upper case).
inline std::optional<SquareCentre> CentreOf(std::string_view loc) {
  if (loc.size() != 6) return std::nullopt;
  auto in = [](char c, char low, char high) { return c >= low && c <= high; };
  if (!in(loc[0], 'A', 'R') || !in(loc[1], 'A', 'R') || !in(loc[2], '0', '9') || !in(loc[3], '0', '9') ||
      !in(loc[4], 'A', 'X') || !in(loc[5], 'A', 'X')) {
    return std::nullopt;
  }
  // A field is 20 x 10 degrees, a square 2 x 1, a sub-square 5 x 2.5 minutes.
  SquareCentre centre;
  centre.longitude = -180 + (loc[0] - 'A') * 20 + (loc[2] - '0') * 2 + (loc[4] - 'A') / 12.0 + 1 / 24.0;
  centre.latitude = -90 + (loc[1] - 'A') * 10 + (loc[3] - '0') + (loc[5] - 'A') / 24.0 + 1 / 48.0;
  return centre;
}

inline std::optional<int> R1Points(std::string_view from, std::string_view to) {
  auto a = CentreOf(from), b = CentreOf(to);
  if (!a || !b) return std::nullopt;
  constexpr double toRadians = std::numbers::pi / 180;
  double halfLatitude = (b->latitude - a->latitude) * toRadians / 2;
  double halfLongitude = (b->longitude - a->longitude) * toRadians / 2;
  double h = std::sin(halfLatitude) * std::sin(halfLatitude) + std::cos(a->latitude * toRadians) *
                                                                    std::cos(b->latitude * toRadians) *
                                                                    std::sin(halfLongitude) * std::sin(halfLongitude);
  double degrees = 2 * std::asin(std::sqrt(std::fmin(h, 1.0))) / toRadians;
  return static_cast<int>(std::trunc(111.2 * degrees)) + 1;
}

}  // namespace harness
