#include "locator/iaru_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace locator {
namespace {

// The centre of a six-character locator worked out here on its own: field
// 20 x 10 degrees, square 2 x 1, sub-square 5' x 2.5', plus half a
// sub-square.
struct Position {
  double latitude, longitude;
};
Position CentreOf(const std::string& loc) {
  double longitude = (loc[0] - 'A') * 20.0 - 180 + (loc[2] - '0') * 2.0 + (loc[4] - 'A') * (5.0 / 60) + 2.5 / 60;
  double latitude = (loc[1] - 'A') * 10.0 - 90 + (loc[3] - '0') * 1.0 + (loc[5] - 'A') * (2.5 / 60) + 1.25 / 60;
  return {latitude, longitude};
}

// The km points by the haversine form of the great-circle angle (the code
// uses the law of cosines), 111.2 km per degree, truncated, plus 1.
int HaversinePoints(const std::string& from, const std::string& to) {
  auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
  Position a = CentreOf(from), b = CentreOf(to);
  double dLat = radians(b.latitude - a.latitude), dLon = radians(b.longitude - a.longitude);
  double h = std::pow(std::sin(dLat / 2), 2) +
             std::cos(radians(a.latitude)) * std::cos(radians(b.latitude)) * std::pow(std::sin(dLon / 2), 2);
  double angleDegrees = 2 * std::asin(std::sqrt(h)) * 180 / std::numbers::pi;
  return static_cast<int>(111.2 * angleDegrees) + 1;
}

TEST(IaruDistanceTest, OneSquareIsOneKilometre) {
  for (const char* loc : {"JO65FR", "AA00AA", "RR99XX", "JJ00AA"}) {
    EXPECT_EQ(IaruDistance(loc, loc), 1) << loc;
  }
}

TEST(IaruDistanceTest, TheRulesWorkedExampleGivesFortyFourPoints) {
  // JO55WW (11.875 E, 55.9375 N) to JO65FR (12.4583 E, 55.7292 N): 43.17 km.
  EXPECT_EQ(IaruDistance("JO55WW", "JO65FR"), 44);
  EXPECT_EQ(IaruDistance("JO65FR", "JO55WW"), 44);
}

TEST(IaruDistanceTest, AgreesWithTheHaversineFormInBothDirections) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"JO65FR", "JO89XI"}, {"JO65FR", "IO91WM"}, {"JN58TD", "KP20LE"}, {"IO91WM", "FN20XR"},
      {"JO65FR", "JO65FS"}, {"KM72JB", "PM95VQ"}, {"AA00AA", "RR99XX"}, {"JO01AA", "JN99XX"},
      {"QF56OD", "JO65FR"}, {"GG66RQ", "LK08QQ"},
  };
  for (const auto& [from, to] : pairs) {
    int expected = HaversinePoints(from, to);
    EXPECT_EQ(IaruDistance(from, to), expected) << from << " -> " << to;
    EXPECT_EQ(IaruDistance(to, from), expected) << to << " -> " << from;
  }
}

TEST(IaruDistanceTest, NeighbouringSubSquaresAreAFewKilometresApart) {
  // 2.5' of latitude is 111.2 / 24 = 4.63 km; 5' of longitude at the equator 9.27 km.
  EXPECT_EQ(IaruDistance("JJ00AA", "JJ00AB"), 5);
  EXPECT_EQ(IaruDistance("JJ00AA", "JJ00BA"), 10);
}

TEST(IaruDistanceTest, NothingUnlessBothAreWellFormedSixCharacterLocators) {
  const std::vector<std::string> bad = {
      "",       "JO65",    "JO65F",   "JO65FR1", "JO65FR ", "SO65FR", "JS65FR", "JOA5FR",
      "JO65YR", "JO65FY",  "jo65fr",  "JO65fr",  " JO65F",  "J;65FR", std::string(6, '\xFE'),
      std::string("JO65F\x8F"),
  };
  for (const std::string& loc : bad) {
    EXPECT_FALSE(IaruDistance("JO65FR", loc).has_value()) << "to " << loc;
    EXPECT_FALSE(IaruDistance(loc, "JO65FR").has_value()) << "from " << loc;
  }
}

}  // namespace
}  // namespace locator
