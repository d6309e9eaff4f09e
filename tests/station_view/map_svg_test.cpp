/*
 * Draws the sample station's maps and rate graph, writes them to temporary files and has outside
 * programs read them back. A map goes from MapSvg through WriteTemp to Check, whose Python script
 * gets the expected locators as arguments; searches in the SVG text cover the escaping and the
 * drawn classes. The rate graph goes past that script: it must parse as XML and render with
 * rsvg-convert.
 */
#include "station_view/map_svg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host_files.h"
#include "station_view/outlines.h"
#include "station_view/page_json.h"
#include "station_view/rate_svg.h"
#include "station_view/sample_station.h"

namespace station_view {
namespace {

// The skipped count is dropped here; OutlinesTest is where it must be 0 for this file.
Outlines SharedOutlines() {
  std::string text, error;
  EXPECT_TRUE(platform::ReadHostFile(ZENTCLOG_OUTLINES, text, error)) << error;
  int skipped = 0;
  return ParseOutlines(text, skipped);
}

std::string WriteTemp(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + "/" + name;
  std::string error;
  EXPECT_TRUE(platform::WriteHostFile(path, text, error)) << error;
  return path;
}

// The arguments pass through a shell, so a call with <, > or & must come quoted, as
// 'SM7<A&B>=JO65AB' does below. 0 means the script ran and succeeded.
int Check(const std::string& arguments) {
  return std::system(("python3 " ZENTCLOG_SVG_CHECK " " + arguments).c_str());
}

TEST(MapSvgTest, PointsAndSquaresAreWhereTheirLocatorsPutThem) {
  StationFigures station = testing::SampleStation();
  std::string svg = MapSvg(*station.bands[2], station.contest, SharedOutlines());
  std::string path = WriteTemp("map_144.svg", svg);
  EXPECT_EQ(Check(path + " --own JO89XI --band 144 --contact SM4XYZ=JO79AA --contact OH1AB=KP20LE "
                         "--contact LA9ZZ=JP50QQ --contact 'SM7<A&B>=JO65AB' --square JO65 --square JO79 "
                         "--square JP50 --square KP20 --png " + path + ".png"),
            0);
  EXPECT_EQ(svg.find("SM7<A"), std::string::npos) << "the call is escaped";
  EXPECT_NE(svg.find("ODX SM7&lt;A&amp;B&gt; "), std::string::npos);
  EXPECT_NE(svg.find("class=\"field-label\""), std::string::npos);
  EXPECT_NE(svg.find("class=\"square-label\""), std::string::npos);
  EXPECT_NE(svg.find("class=\"coast\" d=\"M"), std::string::npos) << "the coasts of the Baltic are drawn";
}

TEST(MapSvgTest, AnEmptyBandIsAMapAroundTheOwnStation) {
  StationFigures station = testing::SampleStation();
  std::string path = WriteTemp("map_50.svg", MapSvg(*station.bands[1], station.contest, Outlines{}));
  EXPECT_EQ(Check(path + " --own JO89XI --band 50 --png " + path + ".png"), 0);
}

TEST(MapSvgTest, TheRateGraphRenders) {
  StationFigures station = testing::SampleStation();
  HourSpan hours = ContestHours(station);
  // The span covers all bands: 1200 on 144 MHz to 1405 on 432 MHz gives hours 12 to 14.
  EXPECT_EQ(hours.last - hours.first, 2);
  std::string svg = RateSvg(station.bands[2]->rates, hours.first, hours.last, "144 <MHz>");
  EXPECT_NE(svg.find("144 &lt;MHz&gt;"), std::string::npos);
  // 1200, 1204, 1207 and 1215: the duplicate at 1207 counts too.
  EXPECT_NE(svg.find("12h: 4 QSOs"), std::string::npos);
  std::string path = WriteTemp("rates.svg", svg);
  EXPECT_EQ(std::system(("python3 -c \"import xml.etree.ElementTree as E,sys; E.parse(sys.argv[1])\" " + path +
                         " && rsvg-convert -o " + path + ".png " + path).c_str()),
            0);
}

}  // namespace
}  // namespace station_view
