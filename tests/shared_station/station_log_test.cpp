// The station's log without a broker: what is held, in which order, what
// the station scores and what a position announced that is not here.
#include "shared_station/station_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logbook/logbook_fixture.h"

namespace shared_station::testing {
namespace {

using core::testing::Contact;

core::QsoRecord At(std::string_view call, std::string_view utc, int16_t points) {
  core::QsoRecord record = Contact(1, call, "CW ", "JO89XI", points);
  record.Utc = utc;
  return record;
}

std::string Listed(StationLog& log, int band) {
  std::string text;
  for (const RemoteContact* contact : log.RemoteOnBand(band)) {
    text += contact->position + "/" + std::to_string(contact->number) + "=" + contact->callKey + " ";
  }
  return text;
}

std::string Short(const StationLog& log) {
  std::optional<Shortfall> shortfall = log.FirstShortfall();
  if (!shortfall) return "none";
  return shortfall->position + " " + std::to_string(shortfall->band) + " " + std::to_string(shortfall->held) + "/" +
         std::to_string(shortfall->announced);
}

TEST(StationLog, TheScoreFollowsEveryStoreAndCountsEachCallOncePerBand) {
  StationLog log;
  log.SetOwnBand(2, {At("SM5ABC", "1200", 300)});
  EXPECT_TRUE(log.StoreRemote("144B", 2, 1, At("SM5ABC/P", "1215", 310)));  // later: the station's duplicate
  EXPECT_TRUE(log.StoreRemote("144B", 2, 2, At("DL1ABC", "1100", 200)));
  EXPECT_TRUE(log.StoreRemote("432", 3, 1, At("SM5ABC", "1300", 400)));  // another band
  EXPECT_EQ(log.Score("144"), 300 + 0 + 200 + 400);

  EXPECT_FALSE(log.StoreRemote("144B", 2, 2, At("DL1ABC", "1100", 200))) << "held as it is";
  EXPECT_TRUE(log.StoreRemote("144B", 2, 2, At("DL1ABC", "1100", 250))) << "an edit";
  EXPECT_EQ(log.Score("144"), 300 + 250 + 400);
  EXPECT_EQ(log.RemoteCount(), 3u);

  // The own log changes: the score of that band is summed again.
  EXPECT_TRUE(log.StoreOwn(2, 2, At("OK1KIR", "1230", 50)));
  EXPECT_EQ(log.Score("144"), 300 + 250 + 50 + 400);
  EXPECT_FALSE(log.StoreOwn(2, 1, At("SM5ABC", "1220", 300))) << "an edit of contact 1, now after 144B's";
  EXPECT_EQ(log.Score("144"), 0 + 310 + 250 + 50 + 400);
  log.SetOwnBand(3, {At("LY2X", "1000", 70), At("SM5ABC", "1400", 400)});
  EXPECT_EQ(log.Score("144"), 0 + 310 + 250 + 50 + 70 + 400 + 0);

  std::vector<StationContact> band = log.StationBand("144", 2, {At("SM5ABC", "1220", 300), At("OK1KIR", "1230", 50)});
  ASSERT_EQ(band.size(), 4u);
  EXPECT_EQ(band[0].record.Call.View(), "DL1ABC");
  EXPECT_EQ(band[2].position, "144");
  EXPECT_EQ(band[2].record.Points.Get(), 0);
}

TEST(StationLog, OtherPositionsContactsAreListedByPositionAndNumber) {
  StationLog log;
  log.StoreRemote("432", 2, 2, At("DL1ABC", "1200", 1));
  log.StoreRemote("144B", 2, 10, At("OK1KIR", "1200", 1));
  log.StoreRemote("144B", 2, 1, At("SM5ABC/P", "1200", 1));
  log.StoreRemote("432", 3, 1, At("G4ABC", "1200", 1));
  EXPECT_EQ(Listed(log, 2), "144B/1=SM5ABC 144B/10=OK1KIR 432/2=DL1ABC ");
  log.StoreRemote("144B", 2, 3, At("LY2X", "1200", 1));
  EXPECT_EQ(Listed(log, 2), "144B/1=SM5ABC 144B/3=LY2X 144B/10=OK1KIR 432/2=DL1ABC ") << "the list is made anew";
  EXPECT_EQ(Listed(log, 3), "432/1=G4ABC ");
  EXPECT_EQ(Listed(log, 4), "");
}

TEST(StationLog, OwnCountsAreTheHighestNumberStoredOfEachBand) {
  StationLog log;
  EXPECT_TRUE(log.StoreOwn(2, 3, At("SM5ABC", "1200", 1)));
  EXPECT_FALSE(log.StoreOwn(2, 1, At("DL1ABC", "1200", 1)));
  log.SetOwnBand(4, {At("OK1KIR", "1200", 1), At("LY2X", "1200", 1)});
  for (auto [band, number] : {std::pair{0, 1}, {9, 1}, {2, 0}, {2, -1}}) {
    EXPECT_FALSE(log.StoreOwn(band, number, At("G4ABC", "1200", 1))) << band << " " << number;
  }
  BandCounts counts = log.OwnCounts();
  EXPECT_EQ(counts, (BandCounts{0, 0, 3, 0, 2, 0, 0, 0, 0}));
}

TEST(StationLog, WhatAPositionAnnouncedAndIsNotHereIsFoundInOrder) {
  StationLog log;
  EXPECT_EQ(Short(log), "none");
  BandCounts of432{}, of144b{};
  of432[3] = 2;
  of144b[2] = 1;
  of144b[5] = 1;
  log.Announce("432", of432);
  log.Announce("144B", of144b);
  EXPECT_EQ(Short(log), "144B 2 0/1");
  log.StoreRemote("144B", 2, 1, At("SM5ABC", "1200", 1));
  EXPECT_EQ(Short(log), "144B 5 0/1");
  log.StoreRemote("144B", 5, 1, At("SM5ABC", "1200", 1));
  log.StoreRemote("432", 3, 1, At("DL1ABC", "1200", 1));
  EXPECT_EQ(Short(log), "432 3 1/2");
  log.StoreRemote("432", 3, 2, At("OK1KIR", "1200", 1));
  EXPECT_EQ(Short(log), "none");
  of432[3] = 3;
  log.Announce("432", of432);
  EXPECT_EQ(Short(log), "432 3 2/3") << "the latest word counts";
}

}  // namespace
}  // namespace shared_station::testing
