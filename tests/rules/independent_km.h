#pragma once
// The km of a contact worked out in the tests apart from the program's own
// geometry: the centres of the two locators (of their squares, as "MM",
// when squares are enough), the great-circle angle between them by the
// haversine, times the km a degree, rounded, plus what is added, at least
// the minimum. The rules' published figures go in as numbers.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace rules_test {

enum class Round { Down, Nearest, Up };

struct KmRule {
  double kmPerDegree = 111.2;
  Round round = Round::Down;
  int64_t added = 1;
  int64_t minimum = 0;
  bool squares = false;  // between the centres of the squares
};

struct Centre {
  double longitude = 0, latitude = 0;
};

inline std::optional<Centre> CentreOf(std::string loc, bool squares) {
  if (squares) {
    if (loc.size() < 4) return std::nullopt;
    loc = loc.substr(0, 4) + "MM";
  }
  if (loc.size() != 6) return std::nullopt;
  auto in = [](char c, char low, char high) { return c >= low && c <= high; };
  if (!in(loc[0], 'A', 'R') || !in(loc[1], 'A', 'R') || !in(loc[2], '0', '9') || !in(loc[3], '0', '9') ||
      !in(loc[4], 'A', 'X') || !in(loc[5], 'A', 'X')) {
    return std::nullopt;
  }
  // A field is 20 x 10 degrees, a square 2 x 1, a sub-square 5 x 2.5 minutes.
  Centre centre;
  centre.longitude = -180 + (loc[0] - 'A') * 20 + (loc[2] - '0') * 2 + (loc[4] - 'A') / 12.0 + 1 / 24.0;
  centre.latitude = -90 + (loc[1] - 'A') * 10 + (loc[3] - '0') + (loc[5] - 'A') / 24.0 + 1 / 48.0;
  return centre;
}

inline std::optional<int64_t> Km(std::string_view from, std::string_view to, const KmRule& rule = {}) {
  auto a = CentreOf(std::string(from), rule.squares), b = CentreOf(std::string(to), rule.squares);
  if (!a || !b) return std::nullopt;
  constexpr double toRadians = std::numbers::pi / 180;
  double halfLatitude = (b->latitude - a->latitude) * toRadians / 2;
  double halfLongitude = (b->longitude - a->longitude) * toRadians / 2;
  double h = std::sin(halfLatitude) * std::sin(halfLatitude) +
             std::cos(a->latitude * toRadians) * std::cos(b->latitude * toRadians) * std::sin(halfLongitude) *
                 std::sin(halfLongitude);
  double km = rule.kmPerDegree * 2 * std::asin(std::sqrt(std::fmin(h, 1.0))) / toRadians;
  double rounded = rule.round == Round::Down ? std::trunc(km) : rule.round == Round::Up ? std::ceil(km) : std::round(km);
  return std::max(static_cast<int64_t>(rounded) + rule.added, rule.minimum);
}

}  // namespace rules_test
