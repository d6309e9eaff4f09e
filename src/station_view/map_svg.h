#pragma once
// The map of one band as SVG: the own locator at the centre, the outlines,
// the locator grid, the distance rings and the azimuth rose, the worked
// squares shaded, every valid contact as a point with its line from the
// centre, and the ODX marked. The same drawing serves the page and the
// NAME_144.SVG file.
#include <string>

#include "station_view/band_figures.h"
#include "station_view/outlines.h"
#include "station_view/station_figures.h"

namespace station_view {

inline constexpr double MapSize = 800;      // the map's width and height in SVG units
inline constexpr double MapRadiusPx = 360;  // the map's circle around the centre

// A whole SVG document.
std::string MapSvg(const BandFigures& band, const ContestInfo& contest, const Outlines& outlines);
// The same as an <svg> element placed at (x, y) of a larger document.
std::string MapSvgElement(const BandFigures& band, const ContestInfo& contest, const Outlines& outlines, double x,
                          double y);

// The styles of the map's classes, for a document or a page.
std::string_view MapStyle();

}  // namespace station_view
