/*
 * Checks the outlines reader twice: on a few handmade lines with known results, then on the shared
 * file, which must parse without a skipped line and hold enough coasts and borders.
 */
#include "station_view/outlines.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host_files.h"

namespace station_view {
namespace {

TEST(OutlinesTest, ReadsKindsAndDifferencesAndSkipsWhatIsNoOutline) {
  int skipped = 0;
  // Numbers are hundredths of a degree, and each pair after the first is a difference from the
  // point before: 10.00,50.00 then 10.10,49.80 then 10.05,49.85. The comment and the blank line
  // are not counted as skipped, and a trailing space does not spoil a line.
  Outlines outlines = ParseOutlines(
      "# comment\r\n"
      "C 1000,5000 10,-20 -5,5\r\n"
      "B 35990,100 20,0\n"       // across 180 degrees: stays on one side
      "L 0,0\n"                  // one point only
      "X 1,1 1,1\n"              // no such kind
      "C 1000,9100 1,1\n"        // beyond the pole
      "C 1000,5000 1,x\n"
      "C 1000,5000 1,1 \n"
      "\n",
      skipped);
  ASSERT_EQ(outlines.segments.size(), 3u);
  EXPECT_EQ(skipped, 4);
  const OutlineSegment& coast = outlines.segments[0];
  EXPECT_EQ(coast.kind, OutlineKind::Coast);
  ASSERT_EQ(coast.longitudes.size(), 3u);
  EXPECT_FLOAT_EQ(coast.longitudes[2], 10.05f);
  EXPECT_FLOAT_EQ(coast.latitudes[2], 49.85f);
  EXPECT_FLOAT_EQ(coast.south, 49.8f);
  EXPECT_FLOAT_EQ(coast.north, 50.0f);
  const OutlineSegment& border = outlines.segments[1];
  EXPECT_EQ(border.kind, OutlineKind::Border);
  // 359.90 is brought to -0.10, and the difference of 0.20 then leads to 0.10.
  EXPECT_FLOAT_EQ(border.longitudes[0], -0.1f);
  EXPECT_FLOAT_EQ(border.longitudes[1], 0.1f);
}

TEST(OutlinesTest, TheSharedFileIsWholeAndCoversTheWorld) {
  std::string text, error;
  ASSERT_TRUE(platform::ReadHostFile(ZENTCLOG_OUTLINES, text, error)) << error;
  int skipped = 0;
  Outlines outlines = ParseOutlines(text, skipped);
  EXPECT_EQ(skipped, 0);
  int coasts = 0, borders = 0;
  bool scandinavia = false;
  for (const OutlineSegment& s : outlines.segments) {
    if (s.kind == OutlineKind::Coast) ++coasts;
    if (s.kind == OutlineKind::Border) ++borders;
    // The whole bounding box must lie within 10 to 20 east and 55 to 60 north; one such coast is
    // enough.
    if (s.kind == OutlineKind::Coast && s.west >= 10 && s.east <= 20 && s.south >= 55 && s.north <= 60) scandinavia = true;
  }
  EXPECT_GT(coasts, 1000);
  EXPECT_GT(borders, 100);
  EXPECT_TRUE(scandinavia) << "the coasts around the Baltic are there";
}

}  // namespace
}  // namespace station_view
