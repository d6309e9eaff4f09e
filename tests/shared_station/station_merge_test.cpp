#include "shared_station/station_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "logbook/logbook_fixture.h"

namespace shared_station::testing {
namespace {

StationContact At(std::string_view position, int number, std::string_view call, std::string_view date,
                  std::string_view utc, int16_t points) {
  core::QsoRecord record = core::testing::Contact(number, call, "CW ", "JO89XI", points);
  record.Date = date;
  record.Utc = utc;
  return {std::string(position), number, record};
}

std::string Order(const std::vector<StationContact>& merged) {
  std::string text;
  for (const StationContact& c : merged) {
    text += c.position + ":" + c.record.Call.Str() + "=" + std::to_string(c.record.Points.Get()) + " ";
  }
  return text;
}

TEST(StationMerge, ContactsGoInTimeOrderAndTheStationsDuplicatesScoreNothing) {
  std::vector<StationContact> contacts = {
      At("144", 1, "SM5ABC", "221226", "1200", 300),
      At("144", 2, "OK1KIR", "221226", "1230", 500),
      At("144B", 1, "SM5ABC/P", "221226", "1215", 310),  // the same station, worked later at another position
      At("144B", 2, "DL1ABC", "221226", "1130", 200),
      At("144", 3, "DL1ABC", "221226", "1300", 0),        // 144's own duplicate of it is its own business
      At("144B", 3, "G4ABC", "311299", "2359", 900),      // a year of the last century sorts first
  };
  EXPECT_EQ(Order(MergeStationBand(contacts)),
            "144B:G4ABC=900 144B:DL1ABC=200 144:SM5ABC=300 144B:SM5ABC/P=0 144:OK1KIR=500 144:DL1ABC=0 ");
  EXPECT_EQ(BandPoints(MergeStationBand(contacts)), 1900);
}

// Every position merges the same contacts into the same log, whichever
// order they arrived in; equal stamps go by position and number.
TEST(StationMerge, TheSameContactsGiveTheSameLogInAnyOrder) {
  std::vector<StationContact> contacts = {
      At("432", 1, "SM5ABC", "221226", "1200", 300), At("144", 1, "SM5ABC", "221226", "1200", 310),
      At("144", 2, "OK1KIR", "221226", "1200", 500), At("RX2", 1, "OK1KIR", "", "", 50),
      At("432", 2, "LY2X", "221226", "120", 7),
  };
  std::string expected = Order(MergeStationBand(contacts));
  EXPECT_EQ(expected, "144:SM5ABC=310 144:OK1KIR=500 432:SM5ABC=0 432:LY2X=7 RX2:OK1KIR=0 ");
  auto byName = [](const StationContact& a, const StationContact& b) {
    return std::tie(a.position, a.number) < std::tie(b.position, b.number);
  };
  std::sort(contacts.begin(), contacts.end(), byName);
  int orders = 0;
  do {
    EXPECT_EQ(Order(MergeStationBand(contacts)), expected);
    ++orders;
  } while (std::next_permutation(contacts.begin(), contacts.end(), byName));
  EXPECT_EQ(orders, 120);
}

}  // namespace
}  // namespace shared_station::testing
