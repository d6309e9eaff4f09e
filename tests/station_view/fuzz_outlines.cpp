// The map outlines reader on any bytes: every segment it accepts has at
// least two points, each within the latitudes of the earth, inside its
// bounding box.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "station_view/outlines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int skipped = 0;
  station_view::Outlines outlines =
      station_view::ParseOutlines(std::string_view(reinterpret_cast<const char*>(data), size), skipped);
  for (const station_view::OutlineSegment& s : outlines.segments) {
    if (s.longitudes.size() < 2 || s.longitudes.size() != s.latitudes.size()) std::abort();
    for (std::size_t i = 0; i < s.longitudes.size(); ++i) {
      if (s.latitudes[i] < -90 || s.latitudes[i] > 90) std::abort();
      if (s.longitudes[i] < s.west || s.longitudes[i] > s.east || s.latitudes[i] < s.south || s.latitudes[i] > s.north) {
        std::abort();
      }
    }
  }
  if (skipped < 0) std::abort();
  return 0;
}
