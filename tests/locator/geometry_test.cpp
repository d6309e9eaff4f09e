#include "locator/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace locator {
namespace {

const std::string Mark(6, '\xFE');  // the mark of a contact declared invalid

struct ValidityCase {
  std::string text;
  bool invalid;
};

TEST(LocatorIsInvalid, OnlyWellFormedLocatorsAndTheMarkPass) {
  const std::vector<ValidityCase> cases = {
      {"JO59JX", false}, {"AA00AA", false}, {"RR99XX", false}, {Mark, false},
      {"JO59JX7", false},  // judged by its first six
      {"JO59", true},    {"jo59jx", true},  {"JS59JX", true},  {"JO59JY", true},
      {"JO5AJX", true},  {"", true},        {"SO59JX", true},  {"J059JX", true},
      {"JO59J", true},   {"JO59JX\xFE", false}, {std::string(5, '\xFE'), true},
  };
  for (const auto& c : cases) EXPECT_EQ(LocatorIsInvalid(c.text, Mark), c.invalid) << "\"" << c.text << "\"";
}

TEST(LocatorIsWellFormed, KnowsNoExemption) {
  EXPECT_TRUE(LocatorIsWellFormed("JO59JX"));
  EXPECT_TRUE(LocatorIsWellFormed("JO59JX "));
  EXPECT_FALSE(LocatorIsWellFormed(Mark));
  EXPECT_FALSE(LocatorIsWellFormed("JO59"));
  EXPECT_FALSE(LocatorIsWellFormed(""));
}

TEST(IsFullLocatorAndIsSquare, TakeExactlySixOrFourWellFormedCharacters) {
  struct Case {
    std::string text;
    bool full, square;
  };
  const std::vector<Case> cases = {
      {"JO59JX", true, false}, {"RR99XX", true, false}, {"JO59", false, true},  {"AA00", false, true},
      {"JO59JX ", false, false}, {"JO59JX7", false, false}, {"JO59 ", false, false}, {"JO5", false, false},
      {"SO59", false, false},  {"jo59", false, false},  {"JO5A", false, false}, {"JO59JY", false, false},
      {Mark, false, false},    {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsFullLocator(c.text), c.full) << "\"" << c.text << "\"";
    EXPECT_EQ(IsSquare(c.text), c.square) << "\"" << c.text << "\"";
  }
}

struct PositionCase {
  std::string locator;
  double longitude, latitude;
};

TEST(LocatorToPosition, GivesTheCentreOfTheSubSquare) {
  const std::vector<PositionCase> cases = {
      {"JO59JX", 10.791667, 59.979167},
      {"IO59JX", -9.208333, 59.979167},  // fields A..I lie west of Greenwich
      {"JE59JX", 10.791667, -40.020833},  // and south of the equator
      {"AA00AA", -179.958333, -89.979167},
      {"RR99XX", 179.958333, 89.979167},
  };
  for (const auto& c : cases) {
    double longitude = 0, latitude = 0;
    LocatorToPosition(c.locator, longitude, latitude);
    EXPECT_NEAR(longitude, c.longitude, 5e-7) << c.locator;
    EXPECT_NEAR(latitude, c.latitude, 5e-7) << c.locator;
  }
}

TEST(LocatorToPosition, TheInvalidMarkAndShortTextsLeaveWhatTheyCannotConvert) {
  double longitude = 1.5, latitude = 2.5;
  LocatorToPosition(Mark, longitude, latitude);
  EXPECT_EQ(longitude, 1.5);
  EXPECT_EQ(latitude, 2.5);
  LocatorToPosition("", longitude, latitude);
  EXPECT_EQ(longitude, 1.5);
  EXPECT_EQ(latitude, 2.5);
  LocatorToPosition("J", longitude, latitude);  // no latitude letter, nothing read past the text
  EXPECT_NEAR(longitude, 20.0 * 9 - 180 + 1.0 / 24, 1e-12);
  EXPECT_EQ(latitude, 2.5);
  LocatorToPosition("\xFEO59JX", longitude, latitude);
  EXPECT_NEAR(latitude, 59.979167, 5e-7);
}

struct Qrb {
  int km;
  double azimuth;
};

Qrb Between(const std::string& from, const std::string& to) {
  double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
  LocatorToPosition(from, lon1, lat1);
  LocatorToPosition(to, lon2, lat2);
  int16_t km = -1;
  double azimuth = -1;
  ComputeQrb(lat1, lat2, lon1, lon2, km, azimuth);
  return {km, azimuth};
}

struct QrbCase {
  std::string from, to;
  int km;
  double azimuth;  // negative: not checked
};

TEST(ComputeQrb, DistancesAndAzimuthsOfKnownPairs) {
  const std::vector<QrbCase> cases = {
      {"JO59JX", "JO60AA", 1111, 175.36},
      {"JO59JX", "KP20LE", 785, 82.17},
      {"JO59JX", "IO59JX", 1109, 278.68},
      {"JO59JX", "JN58TD", 1318, 177.29},
      {"JO59JX", "RE78IR", 17652, 35.19},
      {"HQ48GO", "HE46GD", 13605, -1},  // past a quarter circle: 24 km short of the plain product
      {"JO59JX", "JO59JW", 4, 180},      // the sub-square to the south
      {"JO59JW", "JO59JX", 4, 0},
  };
  for (const auto& c : cases) {
    Qrb qrb = Between(c.from, c.to);
    EXPECT_EQ(qrb.km, c.km) << c.from << " - " << c.to;
    if (c.azimuth >= 0) {
      EXPECT_NEAR(qrb.azimuth, c.azimuth, 0.005) << c.from << " - " << c.to;
    }
  }
}

TEST(ComputeQrb, OneMeridianGivesNorthOrSouthWithoutFailing) {
  const std::vector<QrbCase> cases = {
      {"JO59JX", "JO59JA", -1, 180}, {"JO59JA", "JO59JX", -1, 0},   {"JO59JX", "JJ59JX", -1, 180},
      {"JJ00AA", "JR09AX", -1, 0},   {"AA00AA", "AR09AX", -1, 0},   {"RR99XX", "RA99XA", -1, 180},
  };
  for (const auto& c : cases) {
    Qrb qrb = Between(c.from, c.to);
    EXPECT_NEAR(qrb.azimuth, c.azimuth, 0.01) << c.from << " - " << c.to;
    EXPECT_GT(qrb.km, 0) << c.from << " - " << c.to;
  }
}

TEST(ComputeQrb, CoincidentAndAntipodalPositionsGiveNumbers) {
  for (const std::string loc : {"JO59JX", "AA00AA", "RR99XX", "JJ00AA"}) {
    Qrb qrb = Between(loc, loc);
    EXPECT_EQ(qrb.km, 0) << loc;
    EXPECT_TRUE(qrb.azimuth >= 0 && qrb.azimuth < 360) << loc;
  }
  struct Raw {
    double lat1, lat2, lon1, lon2;
  };
  const std::vector<Raw> raws = {
      {0, 0, 0, 180}, {0, 0, -90, 90}, {90, -90, 0, 0}, {45, -45, 10, -170}, {0, 0, 0, 90},
      {90, 90, 0, 120}, {-90, -90, 10, 20}, {60, 60, 179.99, -179.99},
  };
  for (const auto& r : raws) {
    int16_t km = -1;
    double azimuth = -1;
    ComputeQrb(r.lat1, r.lat2, r.lon1, r.lon2, km, azimuth);
    EXPECT_GE(km, 0);
    EXPECT_LE(km, 20010);
    EXPECT_TRUE(std::isfinite(azimuth));
    EXPECT_GE(azimuth, 0);
    EXPECT_LT(azimuth, 360);
  }
}

TEST(ComputeQrb, AQuarterCircleLiesBetweenTheTwoFormsOfTheArc) {
  // Around X = 0 the arc changes sign, and the 20010 km correction takes over.
  int16_t km = -1;
  double azimuth = -1;
  ComputeQrb(0, 0, 0, 89.99, km, azimuth);
  EXPECT_EQ(km, 10015);
  EXPECT_NEAR(azimuth, 90, 0.01);
  ComputeQrb(0, 0, 0, 90.01, km, azimuth);
  EXPECT_EQ(km, 9994);
  EXPECT_NEAR(azimuth, 90, 0.01);
}

}  // namespace
}  // namespace locator
