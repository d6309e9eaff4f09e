/*
 * Draws one band's contacts on an azimuthal map as a single SVG string. Body does the work in two
 * passes: the first collects the positions of the valid contacts and the farthest distance, the
 * second draws everything with a projection scaled to that distance. SVG paints in document order,
 * so the order of the appends decides what covers what. MapSvg and MapSvgElement differ only in
 * the XML declaration and the attributes they pass to Body.
 */
#include "station_view/map_svg.h"

#include <algorithm>

#include "locator/geometry.h"
#include "logbook/band_table.h"
#include "station_view/map_grid.h"
#include "station_view/markup.h"

namespace station_view {
namespace {

// A valid contact ready to draw. The index is its place in the band's log, not in the list of
// placed contacts, because the records that are not valid are left out of that list.
struct Placed {
  std::size_t index;
  MapPoint at;
  double km;
};

// The own position; the centre of JJ00 for a locator that is not well formed.
void OwnPosition(std::string_view locator, double& longitude, double& latitude) {
  longitude = 0;
  latitude = 0;
  // Only the first six characters count for the position; with a locator that fails the check, the
  // zeros set above stay.
  if (locator::LocatorIsWellFormed(locator)) locator::LocatorToPosition(locator.substr(0, 6), longitude, latitude);
}

// Starts with a blank, so calls can be chained directly behind an element's name or another
// attribute.
std::string Attribute(std::string_view name, double value) { return " " + std::string(name) + "=\"" + Fixed1(value) + "\""; }

// The extra text goes unescaped into the opening svg tag, so it must be complete attributes with a
// leading blank. The band must have a log, and its score must have one entry for each record in
// the same order, as both are read with the same index.
std::string Body(const BandFigures& band, const ContestInfo& contest, const Outlines& outlines, std::string_view extra) {
  double ownLon = 0, ownLat = 0;
  OwnPosition(contest.locator, ownLon, ownLat);
  const std::vector<core::QsoRecord>& records = band.log->records;
  double centre = MapSize / 2;

  // Where every valid contact is, and how far the farthest is.
  MapProjection measure(ownLon, ownLat, 1000, centre, MapRadiusPx);
  std::vector<std::pair<std::size_t, std::pair<double, double>>> positions;
  double farthest = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (band.score.Contacts[i].Class != reports::ContactClass::Valid) continue;
    double lon = 0, lat = 0;
    locator::LocatorToPosition(records[i].Loc.View(), lon, lat);
    positions.push_back({i, {lon, lat}});
    // The distance does not depend on a projection's radius, so the 1000 km given to the measuring
    // projection has no effect here.
    farthest = std::max(farthest, measure.DistanceKm(lon, lat));
  }
  // The scale is known only now. If the farthest contact is at 700 km, the radius is 800 km and
  // the contact lies 315 units from the centre, inside the circle of 360. Without valid contacts
  // the radius is 300 km.
  MapProjection projection(ownLon, ownLat, MapRadiusFor(farthest), centre, MapRadiusPx);

  // The data attributes carry the projection's parameters along with the drawing. The own position
  // is written with six decimals, since a tenth of a degree of latitude is already about 11 km.
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"station-map\" viewBox=\"0 0 800 800\"" +
                    std::string(extra) + " data-band=\"" + std::string(core::BandTable[band.band].Label) +
                    "\" data-radius-km=\"" + std::to_string(static_cast<int>(projection.RadiusKm())) +
                    "\" data-radius-px=\"" + Fixed1(MapRadiusPx) + "\" data-centre=\"" + Fixed1(centre) +
                    "\" data-longitude=\"" + std::to_string(ownLon) + "\" data-latitude=\"" + std::to_string(ownLat) +
                    "\">\n<style>" + std::string(MapStyle()) + "</style>\n";
  // The clip path's id contains the band's label because ids are shared by a whole document: with
  // the same id, the maps of several bands in one page would refer to the same clip path.
  svg += "<defs><clipPath id=\"disc-" + std::string(core::BandTable[band.band].Label) + "\"><circle" +
         Attribute("cx", centre) + Attribute("cy", centre) + Attribute("r", MapRadiusPx) + "/></clipPath></defs>\n";
  svg += "<rect class=\"paper\" width=\"800\" height=\"800\"/>\n<circle class=\"sea\"" + Attribute("cx", centre) +
         Attribute("cy", centre) + Attribute("r", MapRadiusPx) + "/>\n";
  // Squares come first in the clipped group, so the outlines and the grid lines stay visible on
  // top of the shading.
  svg += "<g clip-path=\"url(#disc-" + std::string(core::BandTable[band.band].Label) + ")\">\n<g class=\"squares\">";
  for (const auto& [square, count] : band.squares) {
    svg += "<path class=\"square\" data-square=\"" + EscapeXml(square) + "\" data-contacts=\"" + std::to_string(count) +
           "\" d=\"" + SquarePath(projection, square) + "\"/>";
  }
  svg += "</g>\n";
  AppendOutlines(svg, projection, outlines);
  AppendLocatorGrid(svg, projection);
  // The clipped group ends before the rings and the rose are added, so the circle does not cut
  // them.
  svg += "</g>\n";
  AppendRingsAndRose(svg, projection);

  std::vector<Placed> placed;
  placed.reserve(positions.size());
  for (const auto& [index, lonLat] : positions) {
    placed.push_back({index, projection.ToMap(lonLat.first, lonLat.second), projection.DistanceKm(lonLat.first, lonLat.second)});
  }
  // The lines are a group of their own before the points; drawn together with them, a later line
  // would cross an earlier point.
  svg += "<g class=\"beams\">";
  for (const Placed& p : placed) {
    svg += "<line" + Attribute("x1", centre) + Attribute("y1", centre) + Attribute("x2", p.at.x) + Attribute("y2", p.at.y) + "/>";
  }
  svg += "</g>\n<g class=\"contacts\">";
  for (const Placed& p : placed) {
    const core::QsoRecord& record = records[p.index];
    // Both texts come from the log and are used in attributes as well as in the title, so they are
    // escaped once for both.
    std::string call = EscapeXml(record.Call.View());
    std::string loc = EscapeXml(record.Loc.View());
    svg += "<circle class=\"qso\"" + Attribute("cx", p.at.x) + Attribute("cy", p.at.y) + " r=\"4\" data-call=\"" + call +
           "\" data-locator=\"" + loc + "\"><title>" + call + " " + loc + " " +
           std::to_string(band.score.Contacts[p.index].Points) + " km</title></circle>";
  }
  svg += "</g>\n";
  // The best contact is given by its log index, so it has to be searched for among the placed
  // ones. If it is not there, no mark is drawn.
  if (band.score.BestDx) {
    auto odx = std::find_if(placed.begin(), placed.end(), [&](const Placed& p) { return p.index == *band.score.BestDx; });
    if (odx != placed.end()) {
      const core::QsoRecord& record = records[odx->index];
      // The limit is 560 of 800 units. A point at 600 gets a label that ends at 588, a point at
      // 500 one that starts at 512.
      bool right = odx->at.x > MapSize * 0.7;  // the label goes left of a point near the right edge
      svg += "<g class=\"odx\"><circle class=\"odx-mark\"" + Attribute("cx", odx->at.x) + Attribute("cy", odx->at.y) +
             " r=\"9\"/><text class=\"odx-label\"" + Attribute("x", right ? odx->at.x - 12 : odx->at.x + 12) +
             Attribute("y", odx->at.y - 8) + (right ? " text-anchor=\"end\"" : "") + ">ODX " + EscapeXml(record.Call.View()) + " " + std::to_string(band.score.Contacts[odx->index].Points) +
             " km</text></g>\n";
    }
  }
  // Drawn after the lines that all start here, so the own point covers their ends.
  svg += "<circle class=\"own\"" + Attribute("cx", centre) + Attribute("cy", centre) + " r=\"6\"><title>" +
         EscapeXml(contest.call) + " " + EscapeXml(contest.locator) + "</title></circle>\n";
  svg += "<text class=\"map-title\" x=\"12\" y=\"24\">" + EscapeXml(contest.call) + " " + EscapeXml(contest.locator) +
         " - " + std::string(core::BandTable[band.band].Label) + " MHz band</text>\n";
  svg += "<text class=\"map-note\" x=\"12\" y=\"788\">" + std::to_string(band.score.Counts.Valid) + " valid QSOs, " +
         std::to_string(band.score.Squares) + " squares, claimed " + std::to_string(band.score.ClaimedPoints) +
         " points</text>\n</svg>\n";
  return svg;
}

}  // namespace

// Body embeds this text in each drawing. The class names must match those in the drawn elements;
// the contact lines have no class and are reached through their group, beams.
std::string_view MapStyle() {
  return ".paper{fill:#ffffff}.sea{fill:#eef5fb}.coast{fill:none;stroke:#6b7f99;stroke-width:1}"
         ".lake{fill:none;stroke:#8fa3bb;stroke-width:.6}.border{fill:none;stroke:#a08c8c;stroke-width:.8;"
         "stroke-dasharray:4 2}.square{fill:#6cc46c;fill-opacity:.45;stroke:#3c963c;stroke-width:.6}"
         ".square-line{fill:none;stroke:#c8ccd4;stroke-width:.5}.field-line{fill:none;stroke:#7d8595;stroke-width:1.2}"
         ".field-label{font:bold 22px sans-serif;fill:#7d8595;fill-opacity:.7;text-anchor:middle}"
         ".square-label{font:9px sans-serif;fill:#8d95a5;text-anchor:middle}.ring{fill:none;stroke:#b35900;"
         "stroke-width:.7;stroke-dasharray:2 3}.ring-label{font:11px sans-serif;fill:#b35900}"
         ".bearing{stroke:#b0b0b0;stroke-width:.5}.tick{stroke:#808080;stroke-width:1}"
         ".rose-label{font:bold 12px sans-serif;fill:#404040;text-anchor:middle}.beams line{stroke:#6f8fd8;"
         "stroke-width:.6;stroke-opacity:.7}.qso{fill:#0000ff;stroke:#ffffff;stroke-width:.8}"
         ".odx-mark{fill:none;stroke:#ff8c00;stroke-width:2.5}.odx-label{font:bold 13px sans-serif;fill:#c05000}"
         ".own{fill:#ff0000;stroke:#ffffff;stroke-width:1.5}.map-title{font:bold 16px sans-serif;fill:#202020}"
         ".map-note{font:12px sans-serif;fill:#404040}";
}

// An XML declaration may stand only at the very start of a document, so it is added here and left
// out of the element form.
std::string MapSvg(const BandFigures& band, const ContestInfo& contest, const Outlines& outlines) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Body(band, contest, outlines, " width=\"800\" height=\"800\"");
}

std::string MapSvgElement(const BandFigures& band, const ContestInfo& contest, const Outlines& outlines, double x,
                          double y) {
  return Body(band, contest, outlines, " x=\"" + Fixed1(x) + "\" y=\"" + Fixed1(y) + "\" width=\"800\" height=\"800\"");
}

}  // namespace station_view
