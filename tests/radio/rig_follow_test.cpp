// When the log follows the rig: on moves of the rig only, never back to
// where the rig was after the logger led it elsewhere.
#include <gtest/gtest.h>

#include "radio/radio.h"
#include "radio/rig_follow.h"

namespace radio {
namespace {

constexpr int B144 = 2, B432 = 3, B10G = 8, Ssb = 1, Cw = 2;

class RigFollowTest : public ::testing::Test {
 protected:
  void SetUp() override { Follow(true); }
  void TearDown() override { Configure({}); }

  void Follow(bool on) {
    RadioConfig config;
    config.rig = DeviceAddress{1, "", 0, false};
    config.followRig = on;
    config.transverters = {{B10G, 144'000'000, 10'224'000'000}};
    Configure(config);
  }
  // A reading of the rig while the log is on band, mode.
  void Read(int64_t hz, const char* mode, int band, int logMode) {
    RigView rig{true, true, hz, mode};
    FollowRig(rig, LocateRigFrequency(hz, band, Configuration().transverters), band, logMode);
  }
  int PendingBand() { return PendingFollow() ? PendingFollow()->band : -1; }
};

TEST_F(RigFollowTest, AMoveWaitsForTheLogAndIsDroppedWhenTheRigComesBack) {
  Read(144'300'000, "USB", B144, Ssb);
  EXPECT_FALSE(PendingFollow()) << "the rig is where the log is";
  Read(432'200'000, "USB", B144, Ssb);
  ASSERT_TRUE(PendingFollow());
  EXPECT_EQ(PendingFollow()->band, B432);
  EXPECT_EQ(PendingFollow()->mode, Ssb);
  EXPECT_EQ(TakeFollowNotice(), "Rig on 432.200 MHz USB: follows at the next empty line");
  EXPECT_EQ(TakeFollowNotice(), "") << "one notice";
  Read(432'210'000, "CW", B144, Ssb);
  EXPECT_EQ(PendingBand(), B432);
  EXPECT_EQ(PendingFollow()->mode, Cw) << "what waits is the rig's latest";
  Read(144'300'000, "USB", B144, Ssb);
  EXPECT_FALSE(PendingFollow()) << "back on the log's band and mode before the log moved";
  EXPECT_EQ(TakeWithdrawnNotice(), "Rig on 432.200 MHz USB: follows at the next empty line") << "the notice shown goes";
  EXPECT_EQ(TakeFollowNotice(), "") << "and the one that waited is not shown";
  EXPECT_EQ(LastFrequencyOnBand(B432), 432'210'000);
}

TEST_F(RigFollowTest, WhatTheLoggerAskedForIsNeverFollowedBack) {
  Read(144'300'000, "USB", B144, Ssb);
  // Alt-3: the log is on 432 and the rig is told to go there; until it has,
  // the readings still say 144.
  LoggerLed();
  Read(144'300'000, "USB", B432, Ssb);
  EXPECT_FALSE(PendingFollow()) << "a reading that did not move";
  Read(432'250'000, "USB", B432, Ssb);
  EXPECT_FALSE(PendingFollow()) << "the rig arrived where the log is";
  // Alt-8 without a transverter for the rig's 10 GHz: the rig refuses and
  // stays. The log stays on 10G.
  LoggerLed();
  Read(432'250'000, "USB", B10G, Ssb);
  EXPECT_FALSE(PendingFollow());
  // Alt-F4: CW asked for, the rig still reads USB until it switched.
  Read(432'250'000, "USB", B432, Cw);
  EXPECT_FALSE(PendingFollow());
  Read(432'250'000, "CW", B432, Cw);
  EXPECT_FALSE(PendingFollow());
}

TEST_F(RigFollowTest, ModesThatAreNotCwOrPhoneAndFrequenciesOffTheBandsChangeNothing) {
  Read(144'300'000, "USB", B144, Ssb);
  Read(144'300'000, "CW", B144, Ssb);
  ASSERT_TRUE(PendingFollow());
  EXPECT_EQ(PendingFollow()->band, 0) << "the band stays";
  EXPECT_EQ(PendingFollow()->mode, Cw);
  FollowApplied();
  Read(144'300'000, "PKTUSB", B144, Cw);
  EXPECT_FALSE(PendingFollow());
  Read(28'400'000, "USB", B144, Cw);
  EXPECT_FALSE(PendingFollow()) << "10 m is no band of the log";
  Read(144'300'000, "CW", B144, Cw);
  EXPECT_FALSE(PendingFollow()) << "off the bands and back is no move";
}

TEST_F(RigFollowTest, OnAnIfOfSeveralBandsTheOperatorChooses) {
  Read(144'200'000, "USB", B432, Ssb);
  EXPECT_FALSE(PendingFollow());
  EXPECT_EQ(TakeFollowNotice(), "Rig on 144.200 MHz: 144 or 10G? Choose with Alt-1..8");
  Read(144'210'000, "USB", B432, Ssb);
  EXPECT_EQ(TakeFollowNotice(), "") << "said once";
  Read(144'210'000, "USB", B10G, Ssb);
  EXPECT_FALSE(PendingFollow()) << "on 10G the IF is 10G";
  EXPECT_EQ(LastFrequencyOnBand(B10G), 10'368'210'000);
}

TEST_F(RigFollowTest, FollowOffKeepsTheFrequenciesAndFollowsNothing) {
  Follow(false);
  Read(144'300'000, "USB", B144, Cw);
  Read(432'100'000, "CW", B144, Ssb);
  EXPECT_FALSE(PendingFollow());
  EXPECT_FALSE(FollowNoticeDue());
  EXPECT_EQ(LastFrequencyOnBand(B144), 144'300'000);
  EXPECT_EQ(LastFrequencyOnBand(B432), 432'100'000);
}

}  // namespace
}  // namespace radio
