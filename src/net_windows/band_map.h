#pragma once
// Alt-L: the band map over the whole screen - the cluster's spots of the
// log's bands, the current band first, each band by frequency: frequency,
// call, locator (the spot's, or the database's), QRB and azimuth, whether
// the station is NEW in the contest, worked on another band (WKD) or on the
// spot's band already (DUPE), the spotter, the spot's age and its comment.
//
//   Up, Down, PgUp, PgDn, Home, End   the spots
//   Enter, Ctrl-Enter                 the spot into the entry line: its band
//                                     becomes the log's, its call and locator
//                                     are filled in, the rig goes to its
//                                     frequency; the window closes
//   Esc                               closes
//
// It follows the cluster as spots come. Foreground only.
#include <optional>

#include "net_windows/picked_station.h"

namespace net_windows {

// The spot taken into the entry line, or nothing.
std::optional<PickedStation> OpenBandMap();
// The first locator the database has for the call; empty when none.
std::string DatabaseLocatorOf(std::string_view call);

}  // namespace net_windows
