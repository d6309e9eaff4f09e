// The spots the band map keeps.
#include "cluster/spot_list.h"

#include <gtest/gtest.h>

namespace cluster::testing {
namespace {

// Times in the list are in nanoseconds: 60 s times 1,000,000,000.
constexpr int64_t Minute = 60'000'000'000;

Spot Heard(const char* call, int64_t hz, int band, const char* locator = "") {
  Spot spot;
  spot.call = call;
  spot.hz = hz;
  spot.band = band;
  spot.locator = locator;
  return spot;
}

TEST(SpotList, TheCurrentBandFirstThenTheOthersEachByFrequency) {
  SpotList list;
  list.Add(Heard("OK1ABC", 144300000, 2), 0);
  list.Add(Heard("DL1ABC", 432200000, 3), 0);
  list.Add(Heard("SP9XYZ", 144050000, 2), 0);
  list.Add(Heard("G4ABC", 50150000, 1), 0);
  list.Add(Heard("PA0ZZZ", 432100000, 3), 0);
  list.Add(Heard("K1ABC", 14074000, 0), 0);  // no band of the log
  std::vector<std::string> calls;
  // Band 3 was asked for, so its two spots lead, PA0ZZZ on 432.1 MHz before DL1ABC on 432.2. Bands
  // 1 and 2 follow in their own order, and K1ABC with band 0 does not appear.
  for (const HeardSpot* heard : list.Ordered(3)) calls.push_back(heard->spot.call.Str());
  EXPECT_EQ(calls, (std::vector<std::string>{"PA0ZZZ", "DL1ABC", "G4ABC", "SP9XYZ", "OK1ABC"}));
}

// Call and band together identify a station's entry. The second spot updates frequency and time in
// place, but its empty locator does not wipe the known one; the third is on band 3 and gets an
// entry of its own.
TEST(SpotList, AStationSpottedAgainOnItsBandTakesThePlaceOfTheOldSpot) {
  SpotList list;
  list.Add(Heard("OK1ABC", 144300000, 2, "JO70FD"), 0);
  list.Add(Heard("OK1ABC", 144310000, 2), Minute);
  list.Add(Heard("OK1ABC", 432300000, 3), Minute);
  ASSERT_EQ(list.Spots().size(), 2u);
  EXPECT_EQ(list.Spots()[0].spot.hz, 144310000);
  EXPECT_EQ(list.Spots()[0].spot.locator.View(), "JO70FD") << "the locator of the older spot stays";
  EXPECT_EQ(list.Spots()[0].heardAt, Minute);
}

TEST(SpotList, BoundedInNumberAndAge) {
  SpotList list;
  for (std::size_t i = 0; i < SpotLimit + 100; ++i) {
    // The digit and the two letters change at different rates, so 10 * 26 * 26 = 6760 calls pass
    // before one repeats: i = 283 gives DL3ACB. Within that range no spot replaces another, and
    // the limit is really put to the test.
    list.Add(Heard(("DL" + std::to_string(i % 10) + "A" + std::string(1, static_cast<char>('A' + i / 10 % 26)) +
                    std::string(1, static_cast<char>('A' + i / 260 % 26)))
                       .c_str(),
                   144000000 + static_cast<int64_t>(i), 2),
             static_cast<int64_t>(i));
  }
  EXPECT_LE(list.Spots().size(), SpotLimit);
  // Spot i was heard at time i, the last at SpotLimit + 99. Those from SpotLimit + 50 on remain,
  // which is 50 spots; the first of them is exactly at the maximum age and still stays. It also
  // shows that the limit pushed out old spots and not the newest.
  list.Expire(SpotMaxAgeNanoseconds + static_cast<int64_t>(SpotLimit) + 50);  // all but the last 50 are too old
  EXPECT_EQ(list.Spots().size(), 50u);
  list.Expire(SpotMaxAgeNanoseconds + 100000);
  EXPECT_TRUE(list.Spots().empty());
}

}  // namespace
}  // namespace cluster::testing
