#include "history/band_names.h"

#include <gtest/gtest.h>

#include <string>

namespace history {
namespace {

TEST(BandNames, EverySpellingOfTheLogsGivesItsBand) {
  struct Case {
    const char* text;
    int band;
  } cases[] = {
      // EDI PBand as real files spell it
      {"50 MHz", 1}, {"144 MHz", 2}, {"145 MHz", 2}, {"432 MHz", 3}, {"435 MHz", 3}, {"1,3 GHz", 4},
      {"1,2 GHz", 4}, {"1296 MHz", 4}, {"2,3 GHz", 5}, {"2320 MHz", 5}, {"3,4 GHz", 6}, {"5,7 GHz", 7},
      {"10 GHz", 8}, {"10,368 GHz", 8}, {" 144mhz ", 2},
      // ADIF BAND and FREQ, the band log labels
      {"6m", 1}, {"2m", 2}, {"70CM", 3}, {"23cm", 4}, {"13cm", 5}, {"9cm", 6}, {"6cm", 7}, {"3cm", 8},
      {"144.300", 2}, {"1296.2", 4}, {"10368.100", 8}, {"1G2", 4}, {"10g", 8}, {"5G6", 7},
      // no band of the logger
      {"70 MHz", 0}, {"4m", 0}, {"1.25m", 0}, {"24 GHz", 0}, {"20m", 0}, {"14.200", 0}, {"", 0}, {"MHz", 0},
      {"144 furlongs", 0}, {"1,3,5 GHz", 0}, {"99999999999999 MHz", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(BandOfText(c.text), c.band) << c.text;
}

TEST(BandNames, AListNamesBandsOrTheWordThatIsNone) {
  uint8_t bands = 0;
  std::string error;
  EXPECT_TRUE(ParseBandList("144,432, 1G2,10G", bands, error));
  EXPECT_EQ(bands, 0x02 | 0x04 | 0x08 | 0x80);
  EXPECT_FALSE(ParseBandList("144,70", bands, error));
  EXPECT_EQ(error, "70");
  EXPECT_FALSE(ParseBandList("", bands, error));

  EXPECT_EQ(BandLabels(0x02 | 0x04 | 0x80), "144 432 10G");
  EXPECT_TRUE(BandsOfLabels(" 144  432 10G", bands));
  EXPECT_EQ(bands, 0x02 | 0x04 | 0x80);
  EXPECT_FALSE(BandsOfLabels("worked twice", bands)) << "a UserText of other words names no bands";
}

}  // namespace
}  // namespace history
