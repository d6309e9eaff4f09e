#pragma once
// The parts of the map that do not depend on the log: the outlines, the
// Maidenhead fields and squares with their labels, the distance rings and
// the azimuth rose, each appended to an SVG text as one group.
#include <string>

#include "station_view/map_projection.h"
#include "station_view/outlines.h"

namespace station_view {

// Polylines as one SVG path: a point too far out or too far from the one
// before starts a new piece, the clip circle cuts the rest.
class PathBuilder {
 public:
  explicit PathBuilder(const MapProjection& projection) : projection_(projection) {}
  void Add(double longitude, double latitude);  // continues the piece
  void Break() { open_ = false; }
  const std::string& Data() const { return data_; }

 private:
  const MapProjection& projection_;
  std::string data_;
  bool open_ = false;
  MapPoint last_{};
};

// "12.3" with one decimal.
std::string Fixed1(double value);

void AppendOutlines(std::string& svg, const MapProjection& projection, const Outlines& outlines);
void AppendLocatorGrid(std::string& svg, const MapProjection& projection);
void AppendRingsAndRose(std::string& svg, const MapProjection& projection);
// The outline of a square (JO65) as a closed path.
std::string SquarePath(const MapProjection& projection, std::string_view square);

}  // namespace station_view
