/*
 * Draws the line layers of the map as SVG text: outlines, locator grid, distance rings and compass
 * rose, and the path of a single square. The Append functions add complete groups to the caller's
 * string, so the order of the calls decides which layer lies on top. VisibleSpan first narrows the
 * work to what can show, and PathBuilder projects each sample and starts a new piece where a line
 * leaves the map or jumps across it.
 */
#include "station_view/map_grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "station_view/map_projection.h"

namespace station_view {
namespace {

constexpr double FarOut = 1.15;  // points beyond this part of the radius end a piece

// The longitudes and latitudes around the centre that the map can show.
struct Span {
  // west and east are not wrapped: they may lie below -180 or above 180, and code that compares or
  // names longitudes has to allow for it.
  double south, north, west, east;
};

// Turns the radius into degrees of latitude with some margin, then widens the longitudes by the
// cosine of the latitude farthest from the equator, where degrees of longitude are shortest. With
// degrees = 10 around 50 N, 15 E, widest is 60 and half is 10 / 0.5 + 2 = 22, so the span runs
// from -7 to 37. Near a pole the cosine goes to zero, so the full circle is kept there.
Span VisibleSpan(const MapProjection& projection) {
  double degrees = projection.RadiusKm() / KmPerDegree * FarOut + 1;
  Span span{std::max(-90.0, projection.Latitude() - degrees), std::min(90.0, projection.Latitude() + degrees), -180, 180};
  double widest = std::max(std::abs(span.south), std::abs(span.north));
  if (widest < 89 && degrees < 90) {
    double half = std::min(180.0, degrees / std::cos(widest * std::numbers::pi / 180) + 2);
    span.west = projection.Longitude() - half;
    span.east = projection.Longitude() + half;
  }
  return span;
}

// The small tolerance keeps the last sample when repeated additions overshoot by a rounding error.
// The break at the end stops the next line from being joined to this one.
void AppendMeridian(PathBuilder& path, double longitude, const Span& span, double step) {
  for (double lat = span.south; lat <= span.north + 1e-9; lat += step) path.Add(longitude, lat);
  path.Break();
}

void AppendParallel(PathBuilder& path, double latitude, const Span& span, double step) {
  for (double lon = span.west; lon <= span.east + 1e-9; lon += step) path.Add(lon, latitude);
  path.Break();
}

// Multiples of step within [from, to].
std::vector<double> Multiples(double from, double to, double step, double origin) {
  std::vector<double> values;
  // Steps are counted from origin, not from zero: from -7 to 37 with step 20 and origin -180, the
  // ceiling of 8.65 is 9, which gives 0 and then 20.
  for (double v = origin + std::ceil((from - origin) / step) * step; v <= to + 1e-9; v += step) values.push_back(v);
  return values;
}

// The text goes in unescaped, so it must not contain markup characters; the callers here pass
// letters, digits and " km".
std::string Text(const MapPoint& at, std::string_view cssClass, std::string_view text) {
  return "<text class=\"" + std::string(cssClass) + "\" x=\"" + Fixed1(at.x) + "\" y=\"" + Fixed1(at.y) + "\">" +
         std::string(text) + "</text>";
}

char Letter(int offset) { return static_cast<char>('A' + offset); }
char Digit(int offset) { return static_cast<char>('0' + offset); }

}  // namespace

// std::to_chars ignores the locale, so the decimal separator is a point, as SVG needs. A value too
// long for the buffer becomes "0".
std::string Fixed1(double value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  return error == std::errc() ? std::string(text, end) : "0";
}

void PathBuilder::Add(double longitude, double latitude) {
  // A point too far out is dropped and closes the piece, so the next point inside starts with M
  // instead of drawing a chord across the map.
  if (projection_.DistanceKm(longitude, latitude) > projection_.RadiusKm() * FarOut) {
    open_ = false;
    return;
  }
  MapPoint point = projection_.ToMap(longitude, latitude);
  // Neighbouring samples this far apart mean that the line has come round to another side of the
  // map, so joining them would draw a false stroke.
  if (open_ && std::hypot(point.x - last_.x, point.y - last_.y) > projection_.RadiusPx() / 2) open_ = false;
  data_ += open_ ? 'L' : 'M';
  data_ += Fixed1(point.x);
  data_ += ' ';
  data_ += Fixed1(point.y);
  open_ = true;
  last_ = point;
}

void AppendOutlines(std::string& svg, const MapProjection& projection, const Outlines& outlines) {
  Span span = VisibleSpan(projection);
  PathBuilder coast(projection), lakes(projection), borders(projection);
  for (const OutlineSegment& segment : outlines.segments) {
    if (segment.north < span.south || segment.south > span.north) continue;
    bool wholeWorld = span.east - span.west >= 360;
    if (!wholeWorld) {
      // The segment may lie a turn of the earth to the east or west of the span.
      bool near = false;
      // With a span from 170 to 200, a segment from -175 to -165 matches only after 360 is added,
      // as 185 to 195.
      for (double shift : {-360.0, 0.0, 360.0}) {
        if (segment.east + shift >= span.west && segment.west + shift <= span.east) near = true;
      }
      if (!near) continue;
    }
    PathBuilder& path = segment.kind == OutlineKind::Coast ? coast : segment.kind == OutlineKind::Lake ? lakes : borders;
    // Both lists are read by the same index, so a segment needs at least as many latitudes as
    // longitudes.
    for (std::size_t i = 0; i < segment.longitudes.size(); ++i) path.Add(segment.longitudes[i], segment.latitudes[i]);
    path.Break();
  }
  svg += "<g class=\"outlines\"><path class=\"coast\" d=\"" + coast.Data() + "\"/><path class=\"lake\" d=\"" +
         lakes.Data() + "\"/><path class=\"border\" d=\"" + borders.Data() + "\"/></g>\n";
}

void AppendLocatorGrid(std::string& svg, const MapProjection& projection) {
  Span span = VisibleSpan(projection);
  // With a radius of 360 px for 15 degrees this is 24, just enough for the square labels; the
  // sample step below is then a third of a degree.
  double pxPerDegree = projection.RadiusPx() / (projection.RadiusKm() / KmPerDegree);
  bool squares = pxPerDegree >= 8;        // a square is at least 8 px high
  bool squareLabels = pxPerDegree >= 24;  // and its name fits into it
  PathBuilder fieldLines(projection), squareLines(projection);
  double step = std::clamp(1.0 / pxPerDegree * 8, 0.1, 2.0);  // a sample every 8 px or so
  for (double lon : Multiples(span.west, span.east, squares ? 2 : 20, -180)) {
    // A line on a field's edge goes into the field path only, so it is not drawn a second time as
    // a square line. The latitudes below do the same.
    bool field = std::fmod(std::abs(lon + 180), 20) < 1e-6;
    AppendMeridian(field ? fieldLines : squareLines, lon, span, step);
  }
  for (double lat : Multiples(span.south, span.north, squares ? 1 : 10, -90)) {
    bool field = std::fmod(std::abs(lat + 90), 10) < 1e-6;
    AppendParallel(field ? fieldLines : squareLines, lat, span, step);
  }
  svg += "<g class=\"grid\"><path class=\"square-line\" d=\"" + squareLines.Data() + "\"/><path class=\"field-line\" d=\"" +
         fieldLines.Data() + "\"/>";
  std::string labels;
  // lon and lat are a field's south-west corner, so the search starts one field early to catch
  // those whose corner lies outside the span but whose centre shows. The limit of 80 keeps the row
  // at R, the last one.
  for (double lon : Multiples(span.west - 20, span.east, 20, -180)) {
    for (double lat : Multiples(std::max(-90.0, span.south - 10), std::min(80.0, span.north), 10, -90)) {
      double centreLon = lon + 10, centreLat = lat + 5;
      if (!projection.Inside(centreLon, centreLat)) continue;
      // Adding 720 makes the value positive before fmod, as lon may be well below -180. Longitude
      // 0 and latitude 50 give 9 and 14, hence "JO".
      int field = static_cast<int>(std::lround(std::fmod(lon + 180 + 720, 360) / 20));
      int row = static_cast<int>(std::lround((lat + 90) / 10));
      std::string name{Letter(field), Letter(row)};
      labels += Text(projection.ToMap(centreLon, centreLat), "field-label", name);
    }
  }
  if (squareLabels) {
    for (double lon : Multiples(span.west - 2, span.east, 2, -180)) {
      for (double lat : Multiples(std::max(-90.0, span.south - 1), std::min(89.0, span.north), 1, -90)) {
        double centreLon = lon + 1, centreLat = lat + 0.5;
        if (!projection.Inside(centreLon, centreLat)) continue;
        // Counts whole squares from 180 W and from the south pole. Longitude 14 and latitude 50
        // give 97 and 140, which split into J, O, 7 and 0: "JO70".
        int east = static_cast<int>(std::lround(std::fmod(lon + 180 + 720, 360) / 2));
        int north = static_cast<int>(std::lround(lat + 90));
        std::string name{Letter(east / 10), Letter(north / 10), Digit(east % 10), Digit(north % 10)};
        labels += Text(projection.ToMap(centreLon, centreLat), "square-label", name);
      }
    }
  }
  svg += labels + "</g>\n";
}

void AppendRingsAndRose(std::string& svg, const MapProjection& projection) {
  constexpr double Steps[] = {50, 100, 200, 250, 500, 1000, 2000, 2500, 5000};
  // Picks the smallest step that gives at most six rings: a radius of 1000 km takes 200 and gets
  // five. The largest step stays if none is enough.
  double ringStep = Steps[std::size(Steps) - 1];
  for (double step : Steps) {
    if (projection.RadiusKm() / step <= 6) {
      ringStep = step;
      break;
    }
  }
  double centre = projection.CentrePx();
  svg += "<g class=\"rings\">";
  for (double km = ringStep; km <= projection.RadiusKm() + 1e-6; km += ringStep) {
    double r = km / projection.RadiusKm() * projection.RadiusPx();
    svg += "<circle class=\"ring\" cx=\"" + Fixed1(centre) + "\" cy=\"" + Fixed1(centre) + "\" r=\"" + Fixed1(r) + "\"/>";
    // The labels stand at 45 degrees, between the bearing lines at 30 and 60.
    MapPoint at = projection.AtDistance(km, 45);
    svg += Text({at.x + 3, at.y - 3}, "ring-label", std::to_string(static_cast<int>(km)) + " km");
  }
  svg += "</g>\n<g class=\"rose\">";
  for (int azimuth = 0; azimuth < 360; azimuth += 10) {
    bool major = azimuth % 30 == 0;
    // Every third line runs from the centre as a bearing; the others are short ticks over the
    // outer 3 percent of the radius.
    MapPoint inner = major ? MapPoint{centre, centre} : projection.AtDistance(projection.RadiusKm() * 0.97, azimuth);
    MapPoint outer = projection.AtDistance(projection.RadiusKm(), azimuth);
    svg += "<line class=\"" + std::string(major ? "bearing" : "tick") + "\" x1=\"" + Fixed1(inner.x) + "\" y1=\"" +
           Fixed1(inner.y) + "\" x2=\"" + Fixed1(outer.x) + "\" y2=\"" + Fixed1(outer.y) + "\"/>";
    if (major) {
      // Places the label 18 px outside the rim, expressed in km because AtDistance takes a
      // distance.
      double labelKm = projection.RadiusKm() * (1 + 18 / projection.RadiusPx());
      MapPoint at = projection.AtDistance(labelKm, azimuth);
      const char* names[] = {"N", "30", "60", "E", "120", "150", "S", "210", "240", "W", "300", "330"};
      svg += Text({at.x, at.y + 4}, "rose-label", names[azimuth / 30]);
    }
  }
  svg += "</g>\n";
}

// Needs four characters, two capital letters from A and two digits, and does not check them.
// "JO70" gives west = 14 and south = 50.
std::string SquarePath(const MapProjection& projection, std::string_view square) {
  double west = (square[0] - 'A') * 20.0 - 180 + (square[2] - '0') * 2.0;
  double south = (square[1] - 'A') * 10.0 - 90 + (square[3] - '0');
  constexpr int Steps = 4;
  std::string path;
  auto add = [&](double lon, double lat) {
    MapPoint p = projection.ToMap(lon, lat);
    path += (path.empty() ? "M" : "L") + Fixed1(p.x) + " " + Fixed1(p.y);
  };
  // Each side is drawn in four parts, since a straight side on the globe can be curved on the map.
  // Each loop stops short of its end corner because the next one starts there, and Z closes the
  // last gap.
  for (int i = 0; i < Steps; ++i) add(west + 2.0 * i / Steps, south);
  for (int i = 0; i < Steps; ++i) add(west + 2, south + 1.0 * i / Steps);
  for (int i = 0; i < Steps; ++i) add(west + 2 - 2.0 * i / Steps, south + 1);
  for (int i = 0; i < Steps; ++i) add(west, south + 1 - 1.0 * i / Steps);
  return path + "Z";
}

}  // namespace station_view
