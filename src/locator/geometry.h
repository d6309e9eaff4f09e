#pragma once
// Maidenhead locators: the validity test, the centre of a locator's
// sub-square, and the great-circle distance and azimuth between two
// positions. Foreground only.
#include <cstdint>
#include <string_view>

namespace locator {

// The own station, from OwnLocator; 0 until a well-formed one was converted.
inline double OwnLongitude = 0;
inline double OwnLatitude = 0;
// The last locator converted for a distance.
inline double PartnerLongitude = 0;
inline double PartnerLatitude = 0;
// The azimuth of the last distance computed by the entry loop, the notebook
// or the calculator, in degrees.
inline double LastAzimuth = 0;

// False when the text (its first six characters) is a well-formed locator
// (two letters A-R, two digits, two letters A-X, upper case) or equals exempt.
bool LocatorIsInvalid(std::string_view text, std::string_view exempt);
// True when the text's first six characters are a well-formed locator (no
// exemption): what may be converted, scored or stored as a locator.
bool LocatorIsWellFormed(std::string_view text);
// True when the text is exactly a well-formed locator of six characters:
// what the contest robots score and the log files give as a locator.
bool IsFullLocator(std::string_view text);
// True when the text is exactly a well-formed square of four characters
// (two letters A-R, two digits: JO65).
bool IsSquare(std::string_view text);
// The centre of the locator's sub-square; each output is written only when
// its field letter is A-R.
void LocatorToPosition(std::string_view locator, double& longitude, double& latitude);
// Distance in whole km and azimuth in degrees from station 1 to station 2.
void ComputeQrb(double lat1, double lat2, double lon1, double lon2, int16_t& km, double& azimuth);

}  // namespace locator
