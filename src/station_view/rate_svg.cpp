/*
 * Draws a rate graph as SVG from counts kept by hour and by 10-minute slot. Body limits the hours
 * shown, finds the largest values for the two vertical scales, then goes through the hours once,
 * adding bars directly and collecting the points curve in a separate string. The curve is appended
 * after the bars and so lies on top of them. RateSvg and RateSvgElement wrap the same Body as a
 * document or as a part of one.
 */
#include "station_view/rate_svg.h"

#include <algorithm>

#include "station_view/contest_time.h"
#include "station_view/map_grid.h"
#include "station_view/markup.h"

namespace station_view {
namespace {

// The edges of the plot area in the 800 by 260 drawing; the space outside them holds the title and
// the labels.
constexpr double Left = 48, Right = 752, Top = 34, Bottom = 222;

// A slot without an entry counts as zero. The lookup uses find, so the map is not changed.
template <typename Map>
auto ValueAt(const Map& map, int64_t slot) {
  auto it = map.find(slot);
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}

// The title is inserted unescaped and must be free of markup characters; the calls below build it
// from numbers and times.
std::string Rect(double x, double y, double w, double h, std::string_view cssClass, std::string_view title) {
  return "<rect class=\"" + std::string(cssClass) + "\" x=\"" + Fixed1(x) + "\" y=\"" + Fixed1(y) + "\" width=\"" +
         Fixed1(w) + "\" height=\"" + Fixed1(h) + "\"><title>" + std::string(title) + "</title></rect>";
}

// The text is not escaped here, so text from outside has to go through EscapeXml first, as the
// graph's title does.
std::string Label(double x, double y, std::string_view cssClass, std::string_view text) {
  return "<text class=\"" + std::string(cssClass) + "\" x=\"" + Fixed1(x) + "\" y=\"" + Fixed1(y) + "\">" +
         std::string(text) + "</text>";
}

std::string Body(const RateSeries& rates, int64_t firstHour, int64_t lastHour, std::string_view title,
                 std::string_view extra) {
  if (lastHour < firstHour) lastHour = firstHour;
  // A long span loses its oldest hours, so the latest RateHoursShown hours remain.
  firstHour = std::max(firstHour, lastHour - RateHoursShown + 1);
  int64_t hours = lastHour - firstHour + 1;
  // Both maxima start at 1, so a graph without contacts does not divide by zero and its values lie
  // on the base line.
  int maxHour = 1;
  int64_t maxPoints = 1;
  for (int64_t hour = firstHour; hour <= lastHour; ++hour) {
    maxHour = std::max(maxHour, ValueAt(rates.contactsPerHour, hour));
    maxPoints = std::max(maxPoints, ValueAt(rates.pointsPerHour, hour));
  }
  double hourWidth = (Right - Left) / static_cast<double>(hours);
  // SVG's y grows downward: 0 lies at 222, the maximum at 34 and half of it at 128.
  auto yOf = [](double value, double max) { return Bottom - (Bottom - Top) * value / max; };

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"rate-graph\" viewBox=\"0 0 800 260\"" +
                    std::string(extra) + " data-first-hour=\"" + std::to_string(firstHour) + "\" data-hours=\"" +
                    std::to_string(hours) + "\">\n<style>" + std::string(RateStyle()) +
                    "</style>\n<rect class=\"rate-paper\" width=\"800\" height=\"260\"/>\n";
  svg += Label(Left, 20, "rate-title", EscapeXml(title) + ": QSOs per hour (wide) and per 10 minutes, points per hour");
  svg += "<g class=\"bars\">";
  std::string points;
  for (int64_t hour = firstHour; hour <= lastHour; ++hour) {
    double x = Left + static_cast<double>(hour - firstHour) * hourWidth;
    int count = ValueAt(rates.contactsPerHour, hour);
    if (count > 0) {
      // The hour is cut out of the time text at positions 11 and 12, and the date further down is
      // its first ten characters. A change in MinuteText's layout would break these labels.
      svg += Rect(x + 1, yOf(count, maxHour), hourWidth - 2, Bottom - yOf(count, maxHour), "hour",
                  MinuteText(hour * 60).substr(11, 2) + "h: " + std::to_string(count) + " QSOs");
    }
    for (int part = 0; part < 6; ++part) {
      // Slots are numbered through: hour 5 has the slots 30 to 35, and a slot times 10 is its
      // first minute.
      int ten = ValueAt(rates.contactsPer10, hour * 6 + part);
      if (ten == 0) continue;
      // A 10-minute count is drawn at six times its height: the rate per hour it stands for.
      double top = yOf(std::min<double>(ten * 6.0, maxHour), maxHour);
      // The six bars share the hour's width less a margin. When an hour is narrower than 16 units,
      // a bar would be thinner than 1, so 1 is the least.
      svg += Rect(x + 2 + part * (hourWidth - 4) / 6, top, std::max(1.0, (hourWidth - 4) / 6 - 1), Bottom - top, "ten",
                  MinuteText((hour * 6 + part) * 10).substr(11) + ": " + std::to_string(ten) + " QSOs");
    }
    double px = x + hourWidth / 2;
    // The points have their own scale, with its maximum at the right edge, so their height cannot
    // be compared with the bars.
    points += (points.empty() ? "M" : "L") + Fixed1(px) + " " +
              Fixed1(yOf(static_cast<double>(ValueAt(rates.pointsPerHour, hour)), static_cast<double>(maxPoints)));
    // Hours divided by 24, rounded up, which keeps the labels to 24 at most: 24 hours label each
    // hour, 30 hours every second one.
    int every = static_cast<int>(std::max<int64_t>(1, hours / 24 + (hours % 24 != 0 ? 1 : 0)));
    if ((hour - firstHour) % every == 0) svg += Label(x + 2, Bottom + 14, "rate-label", MinuteText(hour * 60).substr(11, 2));
  }
  svg += "</g>\n<path class=\"points\" d=\"" + points + "\"/>\n";
  // The axis numbers repeat Left, Right, Top and Bottom as text and must be changed together with
  // them.
  svg += "<line class=\"axis\" x1=\"48\" y1=\"222\" x2=\"752\" y2=\"222\"/><line class=\"axis\" x1=\"48\" y1=\"34\" "
         "x2=\"48\" y2=\"222\"/>\n";
  svg += Label(4, Top + 8, "rate-label", std::to_string(maxHour) + "/h");
  svg += Label(4, Bottom, "rate-label", "0");
  svg += Label(Right + 2, Top + 8, "points-label", std::to_string(maxPoints));
  svg += Label(Left, 252, "rate-label", "UTC hours from " + MinuteText(firstHour * 60).substr(0, 10));
  return svg + "</svg>\n";
}

}  // namespace

std::string_view RateStyle() {
  return ".rate-paper{fill:#ffffff}.hour{fill:#c9d7f0}.ten{fill:#2f5fb3}.axis{stroke:#404040;stroke-width:1}"
         ".points{fill:none;stroke:#e07000;stroke-width:2}.rate-label{font:11px sans-serif;fill:#404040}"
         ".rate-title{font:bold 14px sans-serif;fill:#202020}.points-label{font:11px sans-serif;fill:#e07000}";
}

std::string RateSvg(const RateSeries& rates, int64_t firstHour, int64_t lastHour, std::string_view title) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
         Body(rates, firstHour, lastHour, title, " width=\"800\" height=\"260\"");
}

std::string RateSvgElement(const RateSeries& rates, int64_t firstHour, int64_t lastHour, std::string_view title,
                           double x, double y) {
  return Body(rates, firstHour, lastHour, title,
              " x=\"" + Fixed1(x) + "\" y=\"" + Fixed1(y) + "\" width=\"800\" height=\"260\"");
}

}  // namespace station_view
