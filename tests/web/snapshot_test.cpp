/*
 * Checks how BandLogOf merges a band's own contacts with those of other positions, and that
 * SnapshotBox hands out the snapshot published last.
 */
#include "web/station_snapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "web/sample_snapshot.h"

namespace web {
namespace {

TEST(SnapshotTest, AStationsBandIsEveryPositionsLogMergedWithWhoLoggedEach) {
  PublishedBand band;
  band.own = std::make_shared<const std::vector<core::QsoRecord>>(std::vector<core::QsoRecord>{
      testing::SampleContact(1, "1205", "OH1AB", "KP20LE"), testing::SampleContact(2, "1230", "LA9ZZ", "JP50QQ")});
  // Both logs number their contacts from 1, so a number alone does not identify a contact in the
  // merged log.
  band.others = std::make_shared<const std::vector<shared_station::StationContact>>(
      std::vector<shared_station::StationContact>{{"432A", 1, testing::SampleContact(1, "1200", "ES2AB", "KO29HK")},
                                                  {"432A", 2, testing::SampleContact(2, "1210", "OH1AB", "KP20LE")}});
  std::shared_ptr<const station_view::BandLog> log = BandLogOf(band, "144");
  ASSERT_EQ(log->records.size(), 4u);
  // The order is by time across both logs: 1200 from 432A, 1205 from 144, 1210 from 432A, 1230
  // from 144. OH1AB appears at 1205 and 1210, which gives the one duplicate below.
  EXPECT_EQ(log->positions, (std::vector<std::string>{"432A", "144", "432A", "144"}));
  EXPECT_EQ(log->records[0].Call.View(), "ES2AB");
  std::shared_ptr<const station_view::BandFigures> figures =
      station_view::ComputeBandFigures(2, log, "JO89XI");
  EXPECT_EQ(figures->score.Counts.Duplicates, 1) << "OH1AB counts once for the station";
  EXPECT_EQ(figures->positionLines.at("144"), 2);
  EXPECT_EQ(figures->positionLines.at("432A"), 2);

  // With no other positions' list the log names no positions at all.
  band.others = nullptr;
  EXPECT_TRUE(BandLogOf(band, "")->positions.empty());
}

TEST(SnapshotTest, TheBoxGivesTheLatest) {
  SnapshotBox box;
  // Before the first Publish there is no snapshot, so a reader has to expect null.
  EXPECT_EQ(box.Current(), nullptr);
  box.Publish(testing::SampleSnapshot(1));
  box.Publish(testing::SampleSnapshot(2));
  EXPECT_EQ(box.Current()->version, 2u);
}

}  // namespace
}  // namespace web
