// Spots as clusters send them, good and bad.
#include "cluster/spot_line.h"

#include <gtest/gtest.h>

#include "net_servers/cluster_server.h"

namespace cluster::testing {
namespace {

// A band of 0 means that the frequency lies on no band of the log; such a line still parses, and
// leaving it out is up to the caller. With two locators in the comment the second one, after the
// <TR> or <ES>, is taken as the spotted station's. A short one such as jn58 gives no locator but
// stays in the comment. Calls are raised to capitals, comments keep their case, and a locator
// after the time is left out of the comment. Terminal escape sequences vanish whole, not just
// their control bytes, so only "hi" remains.
TEST(SpotLine, TheFormsOfClustersAndTheLocatorOfTheSpottedStation) {
  struct Case {
    std::string line;
    int64_t hz;
    int band;
    const char* call;
    const char* spotter;
    const char* locator;
    const char* time;
    const char* comment;
  } cases[] = {
      {"DX de DL1XYZ:    144300.0  OK1ABC       JO60RN<TR>JO70FD 599  2130Z JO60", 144300000, 2, "OK1ABC", "DL1XYZ",
       "JO70FD", "2130", "JO60RN<TR>JO70FD 599"},
      {"DX de G4ABC-#:  1296200.0  PA0ZZZ/P     JO22CD CW                1745Z", 1296200000, 4, "PA0ZZZ/P", "G4ABC-#",
       "JO22CD", "1745", "JO22CD CW"},
      {"dx de sm5abc:  432174.5 oz1abc tropo 0012Z", 432174500, 3, "OZ1ABC", "SM5ABC", "", "0012", "tropo"},
      {"DX de DK0XX:   10368100.0  DL2XYZ  jn58 ms 2359Z", 10368100000, 8, "DL2XYZ", "DK0XX", "", "2359", "jn58 ms"},
      {"DX de DK0XX:     14074.0  K1ABC  FT8  1200Z", 14074000, 0, "K1ABC", "DK0XX", "", "1200", "FT8"},
      {"DX de DL1XYZ:    144300.0  OK1ABC", 144300000, 2, "OK1ABC", "DL1XYZ", "", "", ""},
      {"DX de DL1XYZ:    144300.0  OK1ABC  \x1b[2J\x1b]0;pwn\x07hi 2130Z\a\a", 144300000, 2, "OK1ABC", "DL1XYZ", "",
       "2130", "hi"},
      {net_servers::ClusterServer::SpotLine("SP9XYZ", 50150.0, "LZ1ABC", "KN12AB<ES>KN22CD 55", "1015", "JO90"),
       50150000, 1, "LZ1ABC", "SP9XYZ", "KN22CD", "1015", "KN12AB<ES>KN22CD 55"},
  };
  for (const Case& c : cases) {
    std::optional<Spot> spot = ParseSpotLine(c.line);
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(spot) << c.line;
    EXPECT_EQ(spot->hz, c.hz) << c.line;
    EXPECT_EQ(spot->band, c.band) << c.line;
    EXPECT_EQ(spot->call.View(), c.call);
    EXPECT_EQ(spot->spotter.View(), c.spotter);
    EXPECT_EQ(spot->locator.View(), c.locator) << c.line;
    EXPECT_EQ(spot->time.View(), c.time);
    EXPECT_EQ(spot->comment, c.comment);
  }
}

TEST(SpotLine, WhatIsNoSpot) {
  // QUIT and SOUND700 stand where the call belongs but are commands of the call field, not call
  // signs. The others lack a part, have a malformed frequency, such as two points or four
  // decimals, or are other cluster traffic.
  for (const char* line : {"", "DX de", "DX de :", "DX de DL1XYZ: 144300.0", "DX de DL1XYZ: abc OK1ABC",
                           "DX de DL1XYZ: 144300.0 QUIT comment", "DX de DL1XYZ: 144300.0 SOUND700",
                           "DX de DL1XYZ: 144.300.0 OK1ABC", "DX de DL1XYZ: 144300.1234 OK1ABC",
                           "WWV de W0MU: SFI=120", "SM5ABC de TESTNODE 22-Dec-2026 1200Z dxspider >",
                           "To ALL de DL1XYZ: hello"}) {
    EXPECT_FALSE(ParseSpotLine(line)) << line;
  }
}

// The decimals are thousandths of a kilohertz filled up to three places, so ".1" adds 100 Hz and
// ".123" adds 123 Hz. The 10 GHz value does not fit in 32 bits, hence the 64-bit result. A point
// needs digits after it, and signs and overlong numbers are refused.
TEST(SpotLine, Kilohertz) {
  EXPECT_EQ(KilohertzToHz("144300"), 144300000);
  EXPECT_EQ(KilohertzToHz("144300.1"), 144300100);
  EXPECT_EQ(KilohertzToHz("144300.123"), 144300123);
  EXPECT_EQ(KilohertzToHz("10368100.0"), 10368100000);
  EXPECT_FALSE(KilohertzToHz(""));
  EXPECT_FALSE(KilohertzToHz("144300."));
  EXPECT_FALSE(KilohertzToHz("-144300"));
  EXPECT_FALSE(KilohertzToHz("1443001234567"));
}

}  // namespace
}  // namespace cluster::testing
