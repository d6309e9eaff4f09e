/*
 * Reads outlines from text, one segment a line: a kind letter, a blank, a first point, then the
 * steps from each point to the next. ParseOutlines splits the lines, ParseLine decodes one of them
 * and ReadPair takes the number pairs off its front. All numbers are hundredths of a degree.
 */
#include "station_view/outlines.h"

#include <algorithm>
#include <charconv>

namespace station_view {
namespace {

// "a,b" at the start of text; text moves past it and the blanks behind.
bool ReadPair(std::string_view& text, int& a, int& b) {
  const char* end = text.data() + text.size();
  auto [afterA, errorA] = std::from_chars(text.data(), end, a);
  if (errorA != std::errc() || afterA == end || *afterA != ',') return false;
  auto [afterB, errorB] = std::from_chars(afterA + 1, end, b);
  if (errorB != std::errc()) return false;
  text.remove_prefix(static_cast<std::size_t>(afterB - text.data()));
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return true;
}

// A line "C 1250,5570 10,-5" gives the points 12.5, 55.7 and 12.6, 55.65. On false the segment may
// be partly filled and must be dropped.
bool ParseLine(std::string_view line, OutlineSegment& segment) {
  if (line.size() < 3 || line[1] != ' ') return false;
  switch (line[0]) {
    case 'C': segment.kind = OutlineKind::Coast; break;
    case 'L': segment.kind = OutlineKind::Lake; break;
    case 'B': segment.kind = OutlineKind::Border; break;
    default: return false;
  }
  line.remove_prefix(2);
  int lon = 0, lat = 0;
  if (!ReadPair(line, lon, lat) || lon < 0 || lon >= 36000 || lat < -9000 || lat > 9000) return false;
  // Longitudes keep on the side of the first point, so a segment never
  // jumps across the map at 180 degrees.
  if (lon >= 18000) lon -= 36000;
  segment.longitudes.push_back(static_cast<float>(lon) / 100);
  segment.latitudes.push_back(static_cast<float>(lat) / 100);
  while (!line.empty()) {
    int dLon = 0, dLat = 0;
    if (!ReadPair(line, dLon, dLat)) return false;
    // The sums stay whole numbers, so rounding errors do not build up along a long segment.
    lon += dLon;
    lat += dLat;
    if (lat < -9000 || lat > 9000 || lon < -54000 || lon > 54000) return false;
    segment.longitudes.push_back(static_cast<float>(lon) / 100);
    segment.latitudes.push_back(static_cast<float>(lat) / 100);
  }
  // A single point draws no line.
  if (segment.longitudes.size() < 2) return false;
  auto [west, east] = std::minmax_element(segment.longitudes.begin(), segment.longitudes.end());
  auto [south, north] = std::minmax_element(segment.latitudes.begin(), segment.latitudes.end());
  segment.west = *west;
  segment.east = *east;
  segment.south = *south;
  segment.north = *north;
  return true;
}

}  // namespace

Outlines ParseOutlines(std::string_view text, int& skipped) {
  Outlines outlines;
  skipped = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // A new segment for each line, so nothing of a rejected line gets into the next.
    OutlineSegment segment;
    if (ParseLine(line, segment)) {
      outlines.segments.push_back(std::move(segment));
    } else {
      // Blank lines and # lines are passed over before this and do not count as skipped.
      ++skipped;
    }
  }
  return outlines;
}

}  // namespace station_view
