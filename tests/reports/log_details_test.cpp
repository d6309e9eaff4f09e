#include "reports/log_details.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/must_write.h"
#include "harness/test_machine.h"
#include "logbook/contest_header.h"
#include "rules/chosen_rules.h"

namespace reports {
namespace {

class LogDetailsTest : public ::testing::Test {
 protected:
  LogDetailsTest() {
    core::ResetContestHeader();
    core::ContestName = "TEST";
  }
  harness::TestMachine machine;
};

TEST_F(LogDetailsTest, AMissingFileHoldsNothing) {
  LogDetails details = ReadLogDetails();
  EXPECT_EQ(details.ContestId, "");
  for (int band = 1; band <= core::BandCount; ++band) EXPECT_FALSE(details.Bands[band].Described) << band;
}

// A file edited by hand or damaged: what can be taken is taken, the rest
// is passed over, and writing it back gives the file's own form.
TEST_F(LogDetailsTest, ATolerantReaderTakesWhatItCanAndWritesItBackInItsOwnForm) {
  machine.WriteFile("TEST.LGD",
                    " contest-id = cq-vhf \n"
                    "; a note\n"
                    "[1g2]\n"
                    "tx=TRANSVERTER\x01 28/1296\n"
                    "POWER=10000\n"
                    "ANTENNA=" + std::string(40, 'A') + "\n"
                    "COLOUR=red\n"
                    "[70]\n"
                    "TX=NOT A BAND OF OURS\n"
                    "[144]\n"
                    "CONTEST-ID=ARRL-VHF-JUN\n"
                    "ASL=12=3\n");
  LogDetails details = ReadLogDetails();
  EXPECT_EQ(details.ContestId, "CQ-VHF") << "trimmed and upper-cased; only before the first band";
  EXPECT_TRUE(details.Bands[4].Described);
  EXPECT_EQ(details.Bands[4].Tx, "TRANSVERTER 28/1296") << "no control byte";
  EXPECT_EQ(details.Bands[4].Power, "1000") << "cut to the dialog's width";
  EXPECT_EQ(details.Bands[4].Antenna, std::string(35, 'A'));
  EXPECT_TRUE(details.Bands[2].Described);
  EXPECT_EQ(details.Bands[2].Asl, "12=3");
  EXPECT_EQ(details.Bands[2].Tx, "");

  harness::MustWrite([&](platform::FileWrites& writes) { WriteLogDetails(writes, details); });
  EXPECT_EQ(machine.ReadFile("TEST.LGD"),
            "CONTEST-ID=CQ-VHF\r\n"
            "[144]\r\nTITLE=\r\nTX=\r\nPOWER=\r\nRX=\r\nANTENNA=\r\nASL=12=3\r\n"
            "[1G2]\r\nTITLE=\r\nTX=TRANSVERTER 28/1296\r\nPOWER=1000\r\nRX=\r\nANTENNA=" +
                std::string(35, 'A') + "\r\nASL=\r\n");
}

TEST_F(LogDetailsTest, AContestIdentifierIsOneTokenOfItsCharacters) {
  for (const char* id : {"ARRL-VHF-JUN", "IARU-R1-VHF", "RSGB-21/28-CW", "A", "X_1.2"}) {
    EXPECT_TRUE(IsContestId(id)) << id;
  }
  for (const char* id : {"", "IARU R1", "iaru-r1", "CQ-VHF;", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "<EOR>"}) {
    EXPECT_FALSE(IsContestId(id)) << id;
  }
  machine.WriteFile("TEST.LGD", "CONTEST-ID=IARU R1 VHF\r\n");
  EXPECT_EQ(ReadLogDetails().ContestId, "") << "two words are no identifier";
}

// The rules' name before the first band, as a rules name or not at all; a
// reader of the file from before RULES passed the line over as one of no
// key it knew, and this reader reads such a file as it always did.
TEST_F(LogDetailsTest, TheRulesAreKeptBeforeTheBandsAndAFileWithoutThemReadsAsBefore) {
  machine.WriteFile("TEST.LGD", "CONTEST-ID=CQ-VHF\r\nrules = arrl_jun \r\n[144]\r\nRULES=NAC\r\nTX=IC-9700\r\n");
  LogDetails details = ReadLogDetails();
  EXPECT_EQ(details.Rules, "ARRL_JUN") << "only before the first band";
  EXPECT_EQ(details.Bands[2].Tx, "IC-9700");
  harness::MustWrite([&](platform::FileWrites& writes) { WriteLogDetails(writes, details); });
  EXPECT_EQ(machine.ReadFile("TEST.LGD"),
            "CONTEST-ID=CQ-VHF\r\nRULES=ARRL_JUN\r\n"
            "[144]\r\nTITLE=\r\nTX=IC-9700\r\nPOWER=\r\nRX=\r\nANTENNA=\r\nASL=\r\n");
  machine.WriteFile("TEST.LGD", "RULES=ARRL JUN\r\n");
  EXPECT_EQ(ReadLogDetails().Rules, "") << "two words are no rules name";
  details = {};
  details.ContestId = "CQ-VHF";
  harness::MustWrite([&](platform::FileWrites& writes) { WriteLogDetails(writes, details); });
  EXPECT_EQ(machine.ReadFile("TEST.LGD"), "CONTEST-ID=CQ-VHF\r\n") << "no rules chosen: no line";
}

// The identifier the logs carry is the one picked, else the rules' own; one
// picked that is the rules' own is not kept, so that it follows the rules.
TEST_F(LogDetailsTest, TheContestIdentifierFollowsTheRulesUnlessAnotherWasPicked) {
  rules::ResetChosenRules();
  LogDetails details;
  EXPECT_EQ(ContestIdOf(details), "") << "the Region 1 rules name none";
  EXPECT_TRUE(KeepPickedContestId(details, "IARU-R1-VHF"));
  EXPECT_EQ(ContestIdOf(details), "IARU-R1-VHF");
  EXPECT_FALSE(KeepPickedContestId(details, "IARU-R1-VHF"));
  machine.WriteFile("ARRL_JUN.RUL", "TITLE = June\nCABRILLO = ARRL-VHF-JUN\nBAND 144 1 0\nEXCHANGE = SQUARE\n");
  std::string error;
  ASSERT_TRUE(rules::Choose("ARRL_JUN", error)) << error;
  EXPECT_EQ(ContestIdOf(details), "IARU-R1-VHF") << "picked before: kept";
  EXPECT_TRUE(KeepPickedContestId(details, "ARRL-VHF-JUN"));
  EXPECT_EQ(details.ContestId, "");
  EXPECT_EQ(ContestIdOf(details), "ARRL-VHF-JUN");
  rules::ResetChosenRules();
}

}  // namespace
}  // namespace reports
