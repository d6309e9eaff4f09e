#include "locator/geometry.h"

#include <algorithm>
#include <cmath>

namespace locator {
namespace {

// The constants of the distance formula, exactly as the scoring has always
// used them: changing any digit changes the points of real contacts.
constexpr double DegreesPerRadian = 57.29578;
constexpr double KmPerRadian = 6377.020314;
constexpr double NegativeArcCorrection = 20010;
constexpr double HalfPi = 1.57079633;
constexpr double Pi = 3.14159266;
constexpr double TwoPi = 6.28318532;

constexpr std::size_t LocatorLength = 6;
constexpr std::size_t SquareLength = 4;

bool InRange(char c, char first, char last) { return c >= first && c <= last; }

// The character at position i (from 0) counted from base; a missing one counts 0.
int Offset(std::string_view text, std::size_t i, char base) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) - static_cast<unsigned char>(base) : 0;
}

// The central angle's arctangent form: theta for x > 0, theta - pi for x < 0.
// At x = 0 (a quarter of the circumference) the quotient has no value; the
// arc is a quarter circle then.
double ArcOf(double x) {
  if (x == 0) return HalfPi;
  return std::atan(std::sqrt(1 - x * x) / x);
}

// The arccosine of y, 0..pi, the way the azimuth has always been computed.
// At |y| = 1 (one meridian) the direction is straight north or south.
double ArcCosineOf(double y) {
  double radicand = 1 - y * y;
  if (radicand <= 0) return y > 0 ? 0 : Pi;
  return HalfPi - std::atan(y / std::sqrt(radicand));
}

}  // namespace

bool LocatorIsWellFormed(std::string_view text) {
  if (text.size() < LocatorLength) return false;
  return IsSquare(text.substr(0, SquareLength)) && InRange(text[4], 'A', 'X') && InRange(text[5], 'A', 'X');
}

bool IsFullLocator(std::string_view text) { return text.size() == LocatorLength && LocatorIsWellFormed(text); }

bool IsSquare(std::string_view text) {
  return text.size() == SquareLength && InRange(text[0], 'A', 'R') && InRange(text[1], 'A', 'R') &&
         InRange(text[2], '0', '9') && InRange(text[3], '0', '9');
}

bool LocatorIsInvalid(std::string_view text, std::string_view exempt) {
  std::string_view judged = text.substr(0, std::min(text.size(), LocatorLength));
  if (judged == exempt.substr(0, std::min(exempt.size(), LocatorLength))) return false;
  return !LocatorIsWellFormed(judged);
}

void LocatorToPosition(std::string_view locator, double& longitude, double& latitude) {
  // Fields are 20 x 10 degrees, squares 2 x 1, sub-squares 1/12 x 1/24;
  // half a sub-square more gives its centre.
  if (!locator.empty() && InRange(locator[0], 'A', 'R')) {
    longitude = 20.0 * Offset(locator, 0, 'A') - 180 + 2.0 * Offset(locator, 2, '0') + Offset(locator, 4, 'A') / 12.0 +
                1.0 / 24;
  }
  if (locator.size() >= 2 && InRange(locator[1], 'A', 'R')) {
    latitude = 10.0 * Offset(locator, 1, 'A') - 90 + Offset(locator, 3, '0') + Offset(locator, 5, 'A') / 24.0 +
               1.0 / 48;
  }
}

void ComputeQrb(double lat1, double lat2, double lon1, double lon2, int16_t& km, double& azimuth) {
  double phi1 = lat1 / DegreesPerRadian;
  double phi2 = lat2 / DegreesPerRadian;
  double lambda1 = lon1 / DegreesPerRadian;
  double lambda2 = lon2 / DegreesPerRadian;

  // Cosine of the central angle; rounding can carry it just past +-1.
  double x = std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(lambda1 - lambda2);
  x = std::clamp(x, -1.0, 1.0);

  // Past a quarter circle the arc is negative; the correction of 20010 km
  // (not pi times the radius) has always made those distances 24 km short.
  double d = ArcOf(x) * KmPerRadian;
  km = static_cast<int16_t>(d < 0 ? std::trunc(d + NegativeArcCorrection) : std::trunc(d));

  double s = std::sqrt(1 - x * x);
  if (s == 0) {  // the same place (or its antipode): no direction
    azimuth = 0;
    return;
  }
  double y = (std::sin(phi2) * std::cos(phi1) - std::cos(phi2) * std::sin(phi1) * std::cos(lambda2 - lambda1)) / s;
  double alpha = ArcCosineOf(std::clamp(y, -1.0, 1.0));

  // Station 2 west of station 1 along the shorter path: the other half circle.
  double delta = lambda2 - lambda1;
  if (delta * (Pi - std::fabs(delta)) < 0) alpha = TwoPi - alpha;
  azimuth = alpha / (Pi / 180);
  if (azimuth >= 360) azimuth -= 360;
}

}  // namespace locator
