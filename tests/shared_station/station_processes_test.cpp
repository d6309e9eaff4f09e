// Two and three positions of one station, each a process of its own in its
// own contest directory, on a real mosquitto the test starts: what one
// position logs counts at the others, through broker and position restarts,
// and every position writes the same logs for the whole station.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "logbook/logbook_fixture.h"
#include "shared_station/position_process.h"
#include "shared_station/test_broker.h"

namespace shared_station::testing {
namespace {

using core::testing::Bytes;
using core::testing::Contact;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The station state of a position in step with the others, holding this
// many of their contacts and all they announced.
::testing::Matcher<const std::string&> InStepWith(int contacts) {
  return ::testing::StartsWith("contacts " + std::to_string(contacts) + " instep 1 all 1 ");
}

// The station score in the title box, cells 49..58 of row 2.
std::string ScoreCells(PositionProcess& position) { return position.Ask("cells 49 2 10"); }

class StationProcessesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestBroker::Installed()) GTEST_SKIP() << "mosquitto is not installed";
    ASSERT_TRUE(broker.Start()) << broker.Log();
  }
  PositionProcess& Add(const std::string& name, int band) {
    positions.push_back(std::make_unique<PositionProcess>(directories.Make(band), broker.Address(), name));
    PositionProcess& position = *positions.back();
    EXPECT_TRUE(position.Start()) << name;
    return position;
  }

  TestBroker broker;
  StationDirectories directories;
  std::vector<std::unique_ptr<PositionProcess>> positions;  // killed before the broker goes
};

TEST_F(StationProcessesTest, TwoPositionsCheckAndScoreAsOneStation) {
  PositionProcess& p144 = Add("144", 2);
  PositionProcess& p432 = Add("432", 3);
  p144.LogContact("SM5ABC", "1", "JO99AA");
  p432.LogContact("DL1ABC", "1", "JO62QM");
  ASSERT_THAT(p432.WaitStation(1), InStepWith(1));
  ASSERT_THAT(p144.WaitStation(1), InStepWith(1));

  // At 432, Ctrl-B shows the contact of the 144 position under 144.
  p432.Type("SM5ABC");
  p432.Keys("ctrl-b");
  EXPECT_EQ(p432.Ask("cells 11 24 5"), " --- ");
  // On 144 the call is a duplicate at the 432 position too.
  p432.Keys("esc alt-2");
  p432.Type("SM5ABC");
  p432.Keys("enter");
  EXPECT_EQ(p432.Ask("cells 1 19 16"), "    1 144       ");
  EXPECT_EQ(p432.Ask("cells 54 10 5"), "    0") << "the duplicate scores nothing";

  std::string score = ScoreCells(p144);
  EXPECT_NE(score, "STN      0");
  EXPECT_EQ(p432.WaitCells(49, 2, score), score) << "the station score agrees";

  // A sked noted at 144 for 432 appears at the 432 position.
  p432.Keys("tab esc alt-3");  // back in the call field, then to 432
  p144.Keys("alt-n");
  for (const char* field : {"OK1KIR", "JO70FD", "432 AT 1215"}) {
    p144.Type(field);
    p144.Keys("enter");
  }
  p144.Keys("esc");
  EXPECT_EQ(p432.WaitCells(2, 25, "SKED FROM 144: OK1KIR JO70FD 432 AT 1215"), "SKED FROM 144: OK1KIR JO70FD 432 AT 1215");
  p432.Keys("alt-n");
  EXPECT_EQ(p432.Ask("cells 26 3 6"), "OK1KIR") << "in the notebook";
}

TEST_F(StationProcessesTest, ThreePositionsLoseNothingWhenTheBrokerIsKilledMidContest) {
  PositionProcess& a = Add("144", 2);
  PositionProcess& b = Add("432", 3);
  PositionProcess& c = Add("1296", 4);
  a.LogContact("SM5ABC", "1", "JO99AA");
  b.LogContact("SM5ABC", "1", "JO99AA");
  c.LogContact("OK1KIR", "1", "JO70FD");
  ASSERT_THAT(a.WaitStation(2), InStepWith(2));

  broker.Kill();  // what it had not saved yet is gone with it
  a.LogContact("DL1ABC", "2", "JO62QM");
  b.LogContact("DL1ABC", "2", "JO62QM");
  c.LogContact("LY2X", "2", "KO24AA");
  c.LogContact("SP2XYZ", "3", "JO93AA");
  ASSERT_TRUE(broker.Start()) << broker.Log();
  a.LogContact("G4ABC", "3", "IO91AA");

  // Every position ends up with every other position's contacts, once each.
  std::string sa = a.WaitStation(2 + 3);
  std::string sb = b.WaitStation(3 + 3);
  std::string sc = c.WaitStation(3 + 2);
  EXPECT_THAT(sa, InStepWith(5));
  EXPECT_THAT(sb, InStepWith(6));
  EXPECT_THAT(sc, InStepWith(5));
  // And the same station score everywhere.
  std::string score = sa.substr(sa.find("score"));
  EXPECT_EQ(sb.substr(sb.find("score")), score);
  EXPECT_EQ(sc.substr(sc.find("score")), score);
  EXPECT_EQ(b.WaitCells(49, 2, ScoreCells(a)), ScoreCells(a));
}

TEST_F(StationProcessesTest, APositionKilledAndStartedAgainLosesNothing) {
  PositionProcess& a = Add("144", 2);
  PositionProcess& b = Add("432", 3);
  a.LogContact("SM5ABC", "1", "JO99AA");
  a.LogContact("DL1ABC", "2", "JO62QM");
  ASSERT_THAT(b.WaitStation(2), InStepWith(2));
  a.Kill();
  b.LogContact("OK1KIR", "1", "JO70FD");
  b.LogContact("LY2X", "2", "KO24AA");
  ASSERT_TRUE(a.Start());
  EXPECT_EQ(ReadFile(a.Directory() + "/TEST.144").size(), 2 * 58u) << "its own log as it was";
  EXPECT_THAT(a.WaitStation(2), InStepWith(2));
  a.LogContact("G4ABC", "3", "IO91AA");
  EXPECT_THAT(b.WaitStation(3), InStepWith(3));
  EXPECT_TRUE(a.Quit());
  EXPECT_TRUE(b.Quit());
}

TEST_F(StationProcessesTest, APositionThatJoinsLateReceivesEveryContactLoggedBefore) {
  std::string earlyDirectory = directories.Make(2);
  std::string log;
  for (int i = 1; i <= 500; ++i) {
    log += Bytes(Contact(i, "SM" + std::to_string(i) + "ABC", "CW ", "JO89XI", static_cast<int16_t>(i)));
  }
  std::ofstream(earlyDirectory + "/TEST.144", std::ios::binary) << log;
  positions.push_back(std::make_unique<PositionProcess>(earlyDirectory, broker.Address(), "144"));
  PositionProcess& early = *positions.back();
  ASSERT_TRUE(early.Start());
  ASSERT_THAT(early.WaitStation(0), InStepWith(0));

  PositionProcess& late = Add("432", 3);
  std::string state = late.WaitStation(500);
  EXPECT_EQ(state, "contacts 500 instep 1 all 1 score 125250");
  ASSERT_TRUE(late.Quit());  // NAME.STN is written on a thread of its own: complete at the latest when it ends
  EXPECT_EQ(ReadFile(late.Directory() + "/TEST.STN").size(), 500 * 80u) << "each kept once";
}

TEST_F(StationProcessesTest, EveryPositionWritesTheSameLogsForTheWholeStation) {
  PositionProcess& a = Add("144", 2);
  PositionProcess& b = Add("144B", 2);
  a.LogContact("SM5ABC", "1", "JO99AA");
  b.LogContact("DL1ABC", "1", "JO62QM");
  ASSERT_THAT(b.WaitStation(1), InStepWith(1));
  b.LogContact("SM5ABC", "2", "JO99AA");  // a duplicate for the station
  a.Keys("alt-3");
  a.LogContact("OK1KIR", "1", "JO70FD");
  a.Keys("alt-2");
  ASSERT_THAT(a.WaitStation(2), InStepWith(2));
  ASSERT_THAT(b.WaitStation(2), InStepWith(2));

  for (PositionProcess* position : {&a, &b}) {
    position->Type("CABRILLO");
    position->Keys("enter");
    position->Keys("enter");  // the contest picker's free entry
    position->Type("IARU-R1-VHF");
    position->Keys("enter");
    for (const char* command : {"ADIF", "EDI"}) {
      position->Type(command);
      position->Keys("enter");
    }
    position->Type("PRINTLOG");
    position->Keys("enter");
    for (const char* field : {"TEST CONTEST", "IC-9700", "100", "IC-9700", "2X 10EL", "120"}) {
      position->Type(field);
      position->Keys("enter");
    }
    position->Type("30");
    position->Keys("enter");
  }
  for (const char* file : {"TEST.ADI", "TEST_144.EDI", "TEST_432.EDI", "TEST.CBR", "TEST.2M", "TEST.RE2"}) {
    std::string atA = ReadFile(a.Directory() + "/" + file);
    EXPECT_FALSE(atA.empty()) << file;
    EXPECT_EQ(atA, ReadFile(b.Directory() + "/" + file)) << file;
  }
  std::string adif = ReadFile(a.Directory() + "/TEST.ADI");
  EXPECT_EQ(Occurrences(adif, "<call:"), 4) << "each contact once:\n" << adif;
  std::string edi144 = ReadFile(a.Directory() + "/TEST_144.EDI");
  EXPECT_NE(edi144.find("[QSORecords;3]"), std::string::npos);
  EXPECT_NE(ReadFile(a.Directory() + "/TEST.2M").find("DL1ABC"), std::string::npos) << "the other's contact printed too";
  EXPECT_NE(ReadFile(a.Directory() + "/TEST.RE2").find("TOTAL QSO       -    3"), std::string::npos);

  // The other position's SM5ABC is the station's duplicate in every log, and
  // every log claims the one score: the EDI files', without the duplicate.
  EXPECT_EQ(Occurrences(adif, "<comment:9>duplicate"), 1) << adif;
  EXPECT_EQ(Occurrences(edi144, ";D\r\n"), 1) << edi144;
  std::string cabrillo = ReadFile(a.Directory() + "/TEST.CBR");
  EXPECT_NE(cabrillo.find("CONTEST: IARU-R1-VHF\r\n"), std::string::npos);
  EXPECT_NE(cabrillo.find("SOAPBOX: QSO lines 4: valid 3, duplicates 1,"), std::string::npos) << cabrillo;
  auto claimed = [](const std::string& text, const std::string& key) {
    std::size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::stol(text.substr(at + key.size()));
  };
  long edi432 = claimed(ReadFile(a.Directory() + "/TEST_432.EDI"), "\r\nCToSc=");
  long claim144 = claimed(edi144, "\r\nCToSc=");
  ASSERT_GT(claim144, 0);
  EXPECT_EQ(claimed(cabrillo, "CLAIMED-SCORE: "), claim144 + edi432);
  EXPECT_EQ(claimed(ReadFile(a.Directory() + "/TEST.RE2"), "Claimed "), claim144);
  EXPECT_EQ(claimed(ReadFile(a.Directory() + "/TEST.2M"), "Claimed score: "), claim144);
}

}  // namespace
}  // namespace shared_station::testing
