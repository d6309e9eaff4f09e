// The station's arithmetic and texts: where a rig frequency lies (through
// transverters too), what the command line says, how a bearing becomes a
// rotator command, and NAME.FRQ read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio_data/band_plan.h"
#include "radio_data/contact_frequencies.h"
#include "radio_data/radio_options.h"
#include "radio_data/rig_modes.h"
#include "radio_data/rotator_limits.h"
#include "radio_data/transverters.h"

namespace radio {
namespace {

// The numbers by which the log knows its bands; 0 means no band.
constexpr int B144 = 2, B432 = 3, B3G4 = 6, B10G = 8;
const Transverter Xvtr10G{B10G, 144'000'000, 10'224'000'000};
const Transverter Xvtr3G4{B3G4, 144'000'000, 3'256'000'000};

TEST(Transverters, TheRigFrequencyMeansABandFrequency) {
  // The candidates are all the bands that the rig's frequency can stand for. A single one is taken
  // whatever the log is on; among several the current band decides, and if it is not one of them
  // the band stays 0. With the 10G transverter, 144.200 MHz can be 144 or 10G: logging 10G gives
  // 10368.200 MHz, logging 432 leaves it open.
  struct Case {
    const char* what;
    int64_t rigHz;
    int currentBand;
    std::vector<Transverter> xvtrs;
    int band;
    int64_t bandHz;
    std::vector<int> candidates;
  } cases[] = {
      {"plain 2 m", 144'300'000, B144, {}, B144, 144'300'000, {B144}},
      {"another band: it is that band", 432'200'000, B144, {}, B432, 432'200'000, {B432}},
      {"outside every band", 28'500'000, B144, {}, 0, 0, {}},
      {"IF of 10G, logging 10G", 144'200'000, B10G, {Xvtr10G}, B10G, 10'368'200'000, {B144, B10G}},
      {"IF of 10G, logging 2 m: the rig's 2 m", 144'200'000, B144, {Xvtr10G}, B144, 144'200'000, {B144, B10G}},
      {"IF of 10G, logging 432: open", 144'200'000, B432, {Xvtr10G}, 0, 0, {B144, B10G}},
      {"past the 2 MHz IF window: plain 2 m", 146'500'000, B432, {Xvtr10G}, B144, 146'500'000, {B144}},
      {"shared IF, logging 3G4", 144'150'000, B3G4, {Xvtr10G, Xvtr3G4}, B3G4, 3'400'150'000, {B144, B3G4, B10G}},
      {"shared IF, logging 10G", 144'150'000, B10G, {Xvtr10G, Xvtr3G4}, B10G, 10'368'150'000, {B144, B3G4, B10G}},
      {"a band with a transverter is not worked directly", 10'368'000'000, B144, {Xvtr10G}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    RigPosition position = LocateRigFrequency(c.rigHz, c.currentBand, c.xvtrs);
    EXPECT_EQ(position.band, c.band) << c.what;
    EXPECT_EQ(position.bandHz, c.bandHz) << c.what;
    EXPECT_EQ(position.candidates, c.candidates) << c.what;
  }
  // The way back subtracts the offset: 10368.200 - 10224.000 is 144.200 MHz. A band without a
  // transverter keeps its frequency.
  EXPECT_EQ(RigFrequencyFor(B10G, 10'368'200'000, {Xvtr10G}), 144'200'000);
  EXPECT_EQ(RigFrequencyFor(B432, 432'200'000, {Xvtr10G}), 432'200'000);
}

TEST(StationOptions, DevicesFollowAndTransverters) {
  // A device path may contain colons itself, so the text behind the last colon is a baud rate in
  // some cases and part of the path in others: ":19200" is split off, "1.0-port0" stays. For a
  // daemon a missing host becomes localhost and a missing port 4532. A second transverter for 10G
  // is refused although 432 + 9936 MHz does lie on that band.
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int rigModel, rigBaud;
    std::string rigPath;
    bool daemon;
  } cases[] = {
      {{"--rig=1"}, true, 1, 0, "", false},
      {{"--rig=1035:/dev/ttyUSB1:38400"}, true, 1035, 38400, "/dev/ttyUSB1", false},
      {{"--rig=1035:/dev/ttyUSB1"}, true, 1035, 0, "/dev/ttyUSB1", false},
      {{"--rig=3073:/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"}, true, 3073, 0,
       "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0", false},
      {{"--rig=rigctld"}, true, 2, 0, "localhost:4532", true},
      {{"--rig=rigctld:shack"}, true, 2, 0, "shack:4532", true},
      {{"--rig=rigctld:shack:4600"}, true, 2, 0, "shack:4600", true},
      {{"--rig=rigctld:[::1]:4600"}, true, 2, 0, "[::1]:4600", true},
      {{"--rig=2:127.0.0.1:4600"}, true, 2, 0, "127.0.0.1:4600", true},
      {{"--rig="}, false, 0, 0, "", false},
      {{"--rig=ic7300"}, false, 0, 0, "", false},
      {{"--rig=rigctld:shack:99999"}, false, 0, 0, "", false},
      {{"--rig=1035:"}, false, 0, 0, "", false},
      {{"--rig=1035:/dev/ttyUSB1:fast"}, false, 0, 0, "", false},
      {{"--rig=1035:/dev/ttyUSB1:38400n"}, false, 0, 0, "", false},
      {{"--rot=601:/dev/ttyUSB2:9k6"}, false, 0, 0, "", false},
      {{"--rig=3073:/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0:19200"}, true, 3073, 19200,
       "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0", false},
      {{"--rig-follow=maybe"}, false, 0, 0, "", false},
      {{"--xvtr=10G:144:10224", "--xvtr=10G:432:9936"}, false, 0, 0, "", false},
      {{"--xvtr=10G:144:1000"}, false, 0, 0, "", false},
      {{"--xvtr=24G:144:24000"}, false, 0, 0, "", false},
  };
  for (const Case& c : cases) {
    RadioConfig config;
    std::vector<std::string> rest;
    std::string error;
    bool ok = ParseRadioOptions(c.args, config, rest, error);
    EXPECT_EQ(ok, c.ok) << c.args[0] << ": " << error;
    // For a refused option the table asks just for some message; the block below checks two of
    // them word for word.
    if (!ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    if (c.rigModel == 0) continue;
    ASSERT_TRUE(config.rig.has_value()) << c.args[0];
    EXPECT_EQ(config.rig->model, c.rigModel) << c.args[0];
    EXPECT_EQ(config.rig->baud, c.rigBaud) << c.args[0];
    EXPECT_EQ(config.rig->path, c.rigPath) << c.args[0];
    EXPECT_EQ(config.rig->daemon, c.daemon) << c.args[0];
  }

  {
    RadioConfig config;
    std::vector<std::string> rest;
    std::string error;
    EXPECT_FALSE(ParseRadioOptions({"--rig=1035:/dev/ttyUSB1:fast"}, config, rest, error));
    EXPECT_EQ(error, "--rig=1035:/dev/ttyUSB1:fast: the baud rate is a number, not \"fast\"") << "not a device path";
    // 144 + 200 is 344 MHz, which is outside 432, and the message shows that sum.
    EXPECT_FALSE(ParseRadioOptions({"--xvtr=432:144:200"}, config, rest, error));
    EXPECT_EQ(error, "--xvtr=432:144:200: IF + LO (344.000 MHz) is not on that band");
  }

  RadioConfig config;
  std::vector<std::string> rest;
  std::string error;
  ASSERT_TRUE(ParseRadioOptions({"TEST", "--rot=rotctld", "--rig-follow=off", "--xvtr=10G:144:10224",
                                   "--xvtr=3400:144:3256", "--com1=/dev/ttyS0"},
                                  config, rest, error))
      << error;
  // Arguments that are not radio options are handed on unchanged and in their order.
  EXPECT_EQ(rest, (std::vector<std::string>{"TEST", "--com1=/dev/ttyS0"}));
  // The rotator's daemon has its own default port, one above the rig's 4532.
  EXPECT_EQ(config.rotator->path, "localhost:4533");
  EXPECT_FALSE(config.followRig);
  ASSERT_EQ(config.transverters.size(), 2u);
  EXPECT_EQ(config.transverters[1].band, B3G4) << "a band named by its MHz";
  // Given in MHz on the command line, kept in Hz.
  EXPECT_EQ(config.transverters[1].offsetHz, 3'256'000'000);
}

TEST(RotatorLimits, ABearingIsCommandedWithinTheModelsLimits) {
  // A bearing can be commanded as itself or a full turn away, as long as the result is within the
  // limits; the one nearest to the present heading wins. For 202.5 from heading 0 the choice is
  // between 202.5 and -157.5, and the second is the shorter turn. From heading 300 the first is
  // just 97.5 away and is taken.
  struct Case {
    double bearing, heading, min, max;
    // Empty when no turn of the bearing fits: for 270 within 0..180 both 270 and -90 are outside.
    std::optional<double> command;
  } cases[] = {
      {350, 10, 0, 360, 350},
      {0, 350, 0, 360, 360},          // both ends are north: the nearer one
      {202.5, 0, -180, 450, -157.5},  // an overlap: the shorter way round
      {202.5, 300, -180, 450, 202.5},
      {30, 400, -180, 450, 390},
      {270, 90, -180, 180, -90},
      {270, 90, 0, 180, std::nullopt},  // beyond a half-circle rotator
      {180, 90, 0, 180, 180},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RotatorAzimuthFor(c.bearing, c.heading, {c.min, c.max, 0, 90}), c.command)
        << c.bearing << " from " << c.heading << " in " << c.min << ".." << c.max;
  }
  // Brings any rotator position back to a compass bearing from 0 up to, but not including, 360.
  EXPECT_DOUBLE_EQ(Bearing(-157.5), 202.5);
  EXPECT_DOUBLE_EQ(Bearing(390), 30);
  EXPECT_DOUBLE_EQ(Bearing(360), 0);
}

TEST(RigModes, TheLogFollowsCwAndPhoneAndNothingElse) {
  // 2 is CW, 1 is phone and 0 leaves the log's mode alone.
  for (const char* mode : {"CW", "CWR"}) EXPECT_EQ(LoggerModeOf(mode), 2) << mode;
  for (const char* mode : {"USB", "LSB", "FM", "AM"}) EXPECT_EQ(LoggerModeOf(mode), 1) << mode;
  // PKTUSB contains USB and still is not phone, so a match on part of the name would be wrong.
  for (const char* mode : {"RTTY", "PKTUSB", ""}) EXPECT_EQ(LoggerModeOf(mode), 0) << mode;
  // Not the reverse of LoggerModeOf: FM and LSB also become 1, but 1 comes back as USB.
  EXPECT_EQ(RigModeFor(1), "USB");
  EXPECT_EQ(RigModeFor(2), "CW");
}

TEST(BandPlan, FrequencyTexts) {
  // Five digits of MHz with leading zeros and at least three decimals; beyond those, zeros at the
  // end are dropped, so 50.090500 becomes 00050.0905.
  EXPECT_EQ(MegahertzText(144'300'000), "00144.300");
  EXPECT_EQ(MegahertzText(10'368'200'120), "10368.20012");
  EXPECT_EQ(MegahertzText(50'090'500), "00050.0905");
  // The last 999 Hz are cut off, not rounded up to the next kilohertz.
  EXPECT_EQ(KilohertzText(10'368'200'999), "10368200");
  EXPECT_EQ(NoticeMegahertz(2'144'000'000), "2144.000") << "no leading zeros in notices";
  EXPECT_EQ(NoticeMegahertz(144'300'999), "144.300");
  EXPECT_EQ(NoticeMegahertz(10'368'200'000), "10368.200");
  EXPECT_EQ(ParseMegahertz("144.0125"), 144'012'500);
  EXPECT_EQ(ParseMegahertz("10224"), 10'224'000'000);
  // An exponent or a point without digits behind it is refused, not read in part.
  EXPECT_EQ(ParseMegahertz("1e3"), std::nullopt);
  EXPECT_EQ(ParseMegahertz("144."), std::nullopt);
  EXPECT_EQ(UsualFrequency(B144, 2), 144'050'000) << "the band table's CW frequency";
  EXPECT_EQ(UsualFrequency(B10G, 1), 10'368'200'000);
  // One hertz above 54 MHz is already off the band.
  EXPECT_EQ(BandOfFrequency(54'000'001), 0);
  // Band names are accepted in lower case, and a band can also be named by its MHz.
  EXPECT_EQ(BandOfName("1g2"), 4);
  EXPECT_EQ(BandOfName("5760"), 7);
  EXPECT_EQ(BandOfName("28"), 0);
}

TEST(ContactFrequencies, ReadBackToleratingWhatACrashOrAnEditorLeaves) {
  // A line holds the band's label, the contact's number and the frequency in Hz. A line that fails
  // a check is skipped without affecting those after it.
  ContactFrequencies frequencies = ContactFrequencies::Parse(
      "144 1 144300000\r\n"
      "432 1 432200000\r\n"
      "junk line\r\n"
      "144 2 0\r\n"           // no frequency
      "144 6 432200000\r\n"   // not on its band
      "144 10000 144300000\r\n"  // no such contact number
      "2M 3 144300000\r\n"    // not a band label
      "144 1 144310000\r\n"   // the contact logged again: the later line counts
      "10G 4 10368200120\r\n"
      "432 7 432300000\n"     // an editor's LF
      "144 5 1443");          // cut by a crash: not on its band
  // Contact 1 on 144 has two lines, and 144.310 from the later one replaces 144.300.
  EXPECT_EQ(frequencies.Of(2, 1), 144'310'000);
  EXPECT_EQ(frequencies.Of(3, 1), 432'200'000);
  EXPECT_EQ(frequencies.Of(2, 2), std::nullopt);
  EXPECT_EQ(frequencies.MegahertzTextOf(8, 4), "10368.20012");
  EXPECT_EQ(frequencies.Of(2, 5), std::nullopt);
  EXPECT_EQ(frequencies.LastOnBand(2), 144'310'000);
  // 0 says that no frequency is known for the band.
  EXPECT_EQ(frequencies.LastOnBand(1), 0);
  EXPECT_EQ(frequencies.Of(3, 7), 432'300'000);
  // Contact 1 on 144 and on 432, contact 4 on 10G and contact 7 on 432; the contact logged twice
  // counts once.
  EXPECT_EQ(frequencies.Count(), 4u);
  EXPECT_EQ(ContactFrequencyLine(8, 12, 10'368'200'000), "10G 12 10368200000");
}

// The rig in FM when the contact was completed: " FM" behind the frequency.
TEST(ContactFrequencies, FmIsKeptBesideTheFrequency) {
  ContactFrequencies frequencies = ContactFrequencies::Parse(
      "144 1 145500000 FM\r\n"
      "144 2 144300000\r\n"
      "144 3 145525000 AM\r\n"   // no mode of the file: the line counts for nothing
      "144 4 145550000 FM \r\n"  // nor does anything after FM
      "432 1 433500000 FM\r\n"
      "432 1 432200000\r\n");    // logged again without FM: the later line counts
  EXPECT_TRUE(frequencies.IsFm(2, 1));
  EXPECT_EQ(frequencies.Of(2, 1), 145'500'000);
  EXPECT_FALSE(frequencies.IsFm(2, 2));
  EXPECT_EQ(frequencies.Of(2, 3), std::nullopt);
  EXPECT_EQ(frequencies.Of(2, 4), std::nullopt);
  // The later line replaces the whole entry, so the FM of the earlier one goes along with its
  // frequency.
  EXPECT_FALSE(frequencies.IsFm(3, 1));
  EXPECT_EQ(ContactFrequencyLine(2, 1, 145'500'000, true), "144 1 145500000 FM");
  for (const char* mode : {"FM", "FMN", "WFM"}) EXPECT_TRUE(IsFmRigMode(mode)) << mode;
  // PKTFM ends in FM but is not an FM mode here, whereas FMN and WFM are.
  for (const char* mode : {"USB", "PKTFM", "CW", ""}) EXPECT_FALSE(IsFmRigMode(mode)) << mode;
}

}  // namespace
}  // namespace radio
