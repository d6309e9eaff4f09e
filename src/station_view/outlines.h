#pragma once
// The coastlines, lake shores and national borders the map draws, from
// map/OUTLINES.DAT of the share folder (made by tools/gshhg_to_outlines).
// Read once; plain data afterwards, shared by any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace station_view {

enum class OutlineKind : uint8_t { Coast, Lake, Border };

struct OutlineSegment {
  OutlineKind kind = OutlineKind::Coast;
  std::vector<float> longitudes;  // degrees, -180..180 around the first point's side
  std::vector<float> latitudes;
  float west = 0, east = 0, south = 0, north = 0;  // the bounding box
};

struct Outlines {
  std::vector<OutlineSegment> segments;
};

// The outlines of the file's text; a line that is not one is skipped and
// counted in skipped.
Outlines ParseOutlines(std::string_view text, int& skipped);

// The share folder's file name below the share folder.
inline constexpr std::string_view OutlinesFile = "map/OUTLINES.DAT";

}  // namespace station_view
