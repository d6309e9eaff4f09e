// The title box says "in step" (the position's name bright) only while the
// position holds the whole station: six positions, each a process of its
// own with its band log written before the start, on a real mosquitto.
// Each position watches its own title box until it is in step and counts
// every look that showed it in step while it lacked a contact of a
// position it knew of.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "logbook/band_table.h"
#include "logbook/logbook_fixture.h"
#include "shared_station/position_process.h"
#include "shared_station/test_broker.h"

namespace shared_station::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr int Positions = 6;

int16_t PointsOf(int number) { return static_cast<int16_t>(100 + number % 500); }

void WriteBandLog(const std::string& directory, int band, int contacts) {
  std::string log;
  for (int i = 1; i <= contacts; ++i) {
    std::string call = "S" + std::to_string(band) + "X" + std::to_string(i);
    log += core::testing::Bytes(core::testing::Contact(i, call, "CW ", "JO89XI", PointsOf(i)));
  }
  std::ofstream(directory + "/TEST." + std::string(core::BandTable[band].Label), std::ios::binary) << log;
}

class InStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestBroker::Installed()) GTEST_SKIP() << "mosquitto is not installed";
    ASSERT_TRUE(broker.Start()) << broker.Log();
  }
  // Six positions on bands 1..6, each with that many contacts, started at once.
  void StartSix(int contacts) {
    for (int band = 1; band <= Positions; ++band) {
      std::string directory = directories.Make(band);
      WriteBandLog(directory, band, contacts);
      positions.push_back(std::make_unique<PositionProcess>(directory, broker.Address(), "P" + std::to_string(band)));
    }
    for (auto& position : positions) ASSERT_TRUE(position->Launch());
    for (auto& position : positions) ASSERT_TRUE(position->WaitReady());
  }

  TestBroker broker;
  StationDirectories directories;
  std::vector<std::unique_ptr<PositionProcess>> positions;
};

TEST_F(InStepTest, SixPositionsStartedTogetherAreInStepOnlyWithTheWholeStation) {
  constexpr int Each = 1000;
  StartSix(Each);
  std::string watch = "watchtitle " + std::to_string(Each) + " " + std::to_string((Positions - 1) * Each);
  for (auto& position : positions) ASSERT_TRUE(position->Send(watch));
  for (auto& position : positions) {
    std::string seen = position->Answer();
    EXPECT_THAT(seen, StartsWith("done ")) << seen;
    EXPECT_THAT(seen, HasSubstr(" wrong 0")) << seen;
  }
  // The whole station's score, in thousands past six digits.
  int score = 0;
  for (int i = 1; i <= Each; ++i) score += Positions * PointsOf(i);
  ASSERT_EQ(score, 2'097'000);
  for (auto& position : positions) EXPECT_EQ(position->Ask("cells 49 2 10"), "STN  2097k");
}

TEST_F(InStepTest, APositionJoiningAfterTheBrokerLostEverythingWaitsForTheWholeStation) {
  constexpr int Each = 300;
  StartSix(Each);
  for (auto& position : positions) {
    ASSERT_THAT(position->WaitStation((Positions - 1) * Each), StartsWith("contacts 1500 instep 1 all 1 "));
  }
  broker.Kill();
  std::filesystem::remove(broker.Directory() + "/mosquitto.db");
  ASSERT_TRUE(broker.Start()) << broker.Log();
  // The new position finds an empty broker; the six come back and send
  // everything again.
  positions.push_back(std::make_unique<PositionProcess>(directories.Make(7), broker.Address(), "NEW"));
  PositionProcess& joining = *positions.back();
  ASSERT_TRUE(joining.Start());
  std::string seen = joining.Ask("watchtitle " + std::to_string(Each) + " " + std::to_string(Positions * Each));
  EXPECT_THAT(seen, StartsWith("done ")) << seen;
  EXPECT_THAT(seen, HasSubstr(" wrong 0")) << seen;
}

}  // namespace
}  // namespace shared_station::testing
