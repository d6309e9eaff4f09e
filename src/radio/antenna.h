#pragma once
// Alt-A: the antenna to a locator. Foreground only.
#include <optional>
#include <string_view>

namespace radio {

// The bearing from the own station to the locator, or to the centre of a
// square of four characters (degrees, 0..360); nothing unless both are
// locators.
std::optional<double> BearingToLocator(std::string_view locator);
// With the antenna turning, stops it. Otherwise turns it to the locator's
// bearing, within the rotator's limits; a notice says why not when it
// cannot. Does nothing without a rotator.
void AntennaKey(std::string_view locator);

}  // namespace radio
