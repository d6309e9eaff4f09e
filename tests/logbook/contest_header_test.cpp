#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "harness/must_write.h"
#include "logbook/logbook_fixture.h"
#include "platform/bios.h"
#include "platform/halt.h"
#include "platform/notices.h"

namespace core::testing {
namespace {

// One present port of each kind unless a test says otherwise: COM1 (3F8h)
// and LPT1 (378h).
void InstallPorts(std::initializer_list<bool> com, std::initializer_list<bool> lpt) {
  bool comPresent[4] = {};
  bool lptPresent[3] = {};
  int i = 0;
  for (bool present : com) comPresent[i++] = present;
  i = 0;
  for (bool present : lpt) lptPresent[i++] = present;
  platform::SetInstalledPorts(comPresent, lptPresent);
}

std::string ParameterFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> SampleLines() {
  return {"SM5ABC", "JO89XI", "SM5ABC SM5XYZ", "Storgatan 1, Uppsala", "Hill 123", "MULTI-OP",
          "1020", "65535", "ON", "3", "NAC 432"};
}

class ContestHeaderTest : public LogbookTest {
 protected:
  ContestHeaderTest() { InstallPorts({true}, {true}); }
};

TEST_F(ContestHeaderTest, ReadsTheElevenLines) {
  machine.WriteFile("TEST.PAR", ParameterFile(SampleLines()));
  ReadContestHeader();
  EXPECT_EQ(OwnCall, "SM5ABC");
  EXPECT_EQ(OwnLocator, "JO89XI");
  EXPECT_EQ(Operators, "SM5ABC SM5XYZ");
  EXPECT_EQ(HomeAddress, "Storgatan 1, Uppsala");
  EXPECT_EQ(PortableAddress, "Hill 123");
  EXPECT_EQ(Category, "MULTI-OP");
  EXPECT_EQ(KeyerPort, 1020);
  EXPECT_EQ(ActiveTimeTicks.load(), 65535);
  EXPECT_EQ(DatabaseMode, DatabaseOn);
  EXPECT_EQ(CurrentBand, 3);
  EXPECT_EQ(ContestTitle, "NAC 432");
  EXPECT_NEAR(locator::OwnLongitude, 17.958333, 1e-6);
  EXPECT_NEAR(locator::OwnLatitude, 59.354167, 1e-6);
}

TEST_F(ContestHeaderTest, WriteThenReadGivesTheSameFileByteForByte) {
  std::string original = ParameterFile(SampleLines());
  machine.WriteFile("TEST.PAR", original);
  ReadContestHeader();
  harness::MustWrite(WriteContestHeader);
  EXPECT_EQ(machine.ReadFile("TEST.PAR"), original);
  EXPECT_FALSE(machine.FileExists(".TEST.PAR.new"));
}

TEST_F(ContestHeaderTest, WritingCreatesTheFileFromTheCurrentValues) {
  OwnCall = "OH2AA";
  OwnLocator = "KP20LE";
  Category = "SINGLE-OP";
  KeyerPort = 890;
  ActiveTimeTicks = -5;
  DatabaseMode = DatabaseOff;
  CurrentBand = 8;
  harness::MustWrite(WriteContestHeader);
  EXPECT_EQ(machine.ReadFile("TEST.PAR"),
            ParameterFile({"OH2AA", "KP20LE", "", "", "", "SINGLE-OP", "890", "-5", "OFF", "8", ""}));
}

TEST_F(ContestHeaderTest, LongLinesAreCutToTheirFields) {
  std::vector<std::string> lines = SampleLines();
  lines[0] = std::string(40, 'C');
  lines[3] = std::string(300, 'H');
  lines[5] = "SINGLE-OPERATOR";
  machine.WriteFile("TEST.PAR", ParameterFile(lines));
  ReadContestHeader();
  EXPECT_EQ(OwnCall, std::string(35, 'C'));
  EXPECT_EQ(HomeAddress, std::string(255, 'H'));
  EXPECT_EQ(Category, "SINGLE-OPERA");
}

struct PortCase {
  std::vector<bool> com, lpt;
  std::string line;
  int port;
};

TEST_F(ContestHeaderTest, TheKeyingRegisterMustBelongToAPresentPort) {
  const std::vector<PortCase> cases = {
      {{true}, {true}, "1020", 0x3FC},                   // COM1 + 4
      {{true}, {true}, "890", 0x37A},                    // LPT1 + 2
      {{true}, {true}, "748", 0x37A},                    // COM4 + 4, but COM4 is not there
      {{false, false, false, true}, {true}, "748", 748},  // now it is
      {{false, true}, {false, true}, "4", 0x27A},        // a gap in the table is no port at 0
      {{false, true}, {false, true}, "2", 0x27A},
      {{false, true}, {false, true}, "888", 0x27A},      // LPT1's register, but only LPT2 is there
      {{true}, {false}, "1021", 2},                      // no parallel port: a register that keys nothing
      {{}, {}, "1020", 2},
      {{true}, {true}, "66556", 0x37A},                  // out of the 16-bit range: no port
  };
  for (const auto& c : cases) {
    bool com[4] = {};
    bool lpt[3] = {};
    for (std::size_t i = 0; i < c.com.size(); ++i) com[i] = c.com[i];
    for (std::size_t i = 0; i < c.lpt.size(); ++i) lpt[i] = c.lpt[i];
    platform::SetInstalledPorts(com, lpt);
    std::vector<std::string> lines = SampleLines();
    lines[6] = c.line;
    machine.WriteFile("TEST.PAR", ParameterFile(lines));
    ReadContestHeader();
    EXPECT_EQ(KeyerPort, c.port) << "line 7 " << c.line;
  }
}

struct ModeCase {
  std::string line;
  uint8_t before, after;
};

TEST_F(ContestHeaderTest, LineNineSetsTheDatabaseModeOnlyWhenItNamesOne) {
  const std::vector<ModeCase> cases = {
      {"AU", DatabaseOff, DatabaseAu}, {"ON", DatabaseAu, DatabaseOn},  {"OFF", DatabaseAu, DatabaseOff},
      {"on", DatabaseAu, DatabaseAu},  {"ON ", DatabaseOff, DatabaseOff}, {"", DatabaseOn, DatabaseOn},
      {"1", DatabaseOn, DatabaseOn},   {"OFFOFF", DatabaseAu, DatabaseAu},
  };
  for (const auto& c : cases) {
    DatabaseMode = c.before;
    std::vector<std::string> lines = SampleLines();
    lines[8] = c.line;
    machine.WriteFile("TEST.PAR", ParameterFile(lines));
    ReadContestHeader();
    EXPECT_EQ(DatabaseMode, c.after) << "\"" << c.line << "\"";
  }
}

struct BandCase {
  std::string line;
  int band;
};

TEST_F(ContestHeaderTest, ABandOutsideTheTableBecomes144MHz) {
  const std::vector<BandCase> cases = {{"1", 1}, {"8", 8}, {" 5 ", 5}, {"0", 2}, {"9", 2}, {"-1", 2}, {"300", 2}};
  for (const auto& c : cases) {
    std::vector<std::string> lines = SampleLines();
    lines[9] = c.line;
    machine.WriteFile("TEST.PAR", ParameterFile(lines));
    ReadContestHeader();
    EXPECT_EQ(CurrentBand, c.band) << c.line;
  }
}

struct BadNumberCase {
  int line;
  std::string text;
};

TEST_F(ContestHeaderTest, ANumberThatCannotBeReadEndsTheProgramNamingFileAndLine) {
  const std::vector<BadNumberCase> cases = {
      {7, "2EC"}, {7, ""}, {8, "12.5"}, {8, "99999999999"}, {10, "two"}, {10, "2 3"},
  };
  for (const auto& c : cases) {
    OwnCall = "BEFORE";
    CurrentBand = 4;
    std::vector<std::string> lines = SampleLines();
    lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    std::string file = ParameterFile(lines);
    machine.WriteFile("TEST.PAR", file);
    try {
      ReadContestHeader();
      ADD_FAILURE() << "line " << c.line << " \"" << c.text << "\" was read";
    } catch (const platform::ProgramHalt& halt) {
      EXPECT_EQ(halt.exitCode, platform::InvalidNumericFormat);
    }
    std::string report = platform::LastRunErrorReport();
    EXPECT_NE(report.find("106"), std::string::npos) << report;
    EXPECT_NE(report.find("TEST.PAR"), std::string::npos) << report;
    EXPECT_NE(report.find("line " + std::to_string(c.line)), std::string::npos) << report;
    EXPECT_EQ(OwnCall, "BEFORE");  // nothing was taken from the file
    EXPECT_EQ(CurrentBand, 4);
    EXPECT_EQ(machine.ReadFile("TEST.PAR"), file);
  }
}

TEST_F(ContestHeaderTest, AFileCutShortIsReadUpToTheNumbersItLacks) {
  std::vector<std::string> lines = SampleLines();
  lines.resize(10);  // no title
  machine.WriteFile("TEST.PAR", ParameterFile(lines));
  ContestTitle = "OLD";
  ReadContestHeader();
  EXPECT_EQ(ContestTitle, "");
  EXPECT_EQ(CurrentBand, 3);

  lines.resize(6);
  machine.WriteFile("TEST.PAR", ParameterFile(lines));
  EXPECT_THROW(ReadContestHeader(), platform::ProgramHalt);
  EXPECT_NE(platform::LastRunErrorReport().find("line 7"), std::string::npos);

  machine.WriteFile("TEST.PAR", "");
  EXPECT_THROW(ReadContestHeader(), platform::ProgramHalt);
}

TEST_F(ContestHeaderTest, LinesEndedByLfOrCrAloneReadTooWhateverTheMix) {
  const std::array<std::string_view, 3> mixed = {"\r\n", "\n", "\r"};
  for (const char* style : {"LF", "CR", "mixed"}) {
    std::string text;
    std::size_t n = 0;
    for (const auto& line : SampleLines()) {
      text += line + std::string(style[0] == 'L' ? "\n" : style[0] == 'C' ? "\r" : mixed[n++ % 3]);
    }
    machine.WriteFile("TEST.PAR", text);
    ReadContestHeader();
    EXPECT_EQ(ContestTitle, "NAC 432") << style;
    EXPECT_EQ(KeyerPort, 1020) << style;
  }
}

TEST_F(ContestHeaderTest, OnlyAWellFormedOwnLocatorGivesThePosition) {
  const std::vector<std::string> bad = {"JO89", "jo89xi", "", "JO89X", "ZZ99ZZ"};
  for (const auto& loc : bad) {
    locator::OwnLongitude = 1.25;
    locator::OwnLatitude = 2.5;
    platform::ResetNotices();
    std::vector<std::string> lines = SampleLines();
    lines[1] = loc;
    machine.WriteFile("TEST.PAR", ParameterFile(lines));
    ReadContestHeader();
    EXPECT_EQ(OwnLocator, loc);
    EXPECT_EQ(locator::OwnLongitude, 1.25) << loc;
    EXPECT_EQ(locator::OwnLatitude, 2.5) << loc;
    EXPECT_EQ(platform::TakeNotices().size(), 1u) << loc;
  }
}

TEST_F(ContestHeaderTest, AMissingFileIsARunTimeError) {
  EXPECT_THROW(ReadContestHeader(), platform::ProgramHalt);
  EXPECT_NE(platform::LastRunErrorReport().find("TEST.PAR"), std::string::npos);
}

TEST(ContestNames, FilesShareTheContestName) {
  ContestName = "CONTEST";
  EXPECT_EQ(HeaderFileName(), "CONTEST.PAR");
  const std::vector<std::string> labels = {"", "50", "144", "432", "1G2", "2G3", "3G4", "5G6", "10G"};
  for (int band = 1; band <= 8; ++band) EXPECT_EQ(BandLogFileName(band), "CONTEST." + labels[band]);
  EXPECT_EQ(BandLogFileName(0), "CONTEST.144");
  EXPECT_EQ(BandLogFileName(9), "CONTEST.144");
}

TEST(ValidFileName, RefusesWhatCannotBeAFileStem) {
  for (std::string good : {"TEST", "NAC-0612", "A", "X_1", "\x8F\x84"}) EXPECT_TRUE(ValidFileName(good)) << good;
  std::vector<std::string> bad = {"", "A B", "../X", "A/B", "A\\B", "X.PAR", "A*", "A?", "[A]", "A:B", "A;B",
                                  "A,B", "A+B", "A=B", "<A>", "(A)", "A\"B", "A|B", "A\x7F", "A\tB", "A\x1B[2J"};
  bad.push_back(std::string("A\0B", 3));
  for (const auto& name : bad) EXPECT_FALSE(ValidFileName(name)) << name;
}

}  // namespace
}  // namespace core::testing
