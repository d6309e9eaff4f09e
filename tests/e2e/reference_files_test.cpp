// A contest directory without the reference files gets them from the share
// folder at start, and the operator reads what happened on the bottom row.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/logger_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string CountryTable = "# a small country table\r\nSweden:SM:14:5:EU:59.0:-18.0:-1.0:SM:\r\n";

// Made before the machine starts, which copies from it.
harness::TestMachineOptions WithShareFolder() {
  harness::TestMachineOptions options = WithTraceOnCom1();
  options.referenceDirectory = (fs::temp_directory_path() / ("zentclog-e2e-share-" + std::to_string(getpid()))).string();
  fs::create_directories(options.referenceDirectory);
  std::ofstream(options.referenceDirectory + "/EU_CTY.DAT", std::ios::binary) << CountryTable;
  return options;
}

class ReferenceFilesTest : public LoggerTest {
 protected:
  ReferenceFilesTest() : LoggerTest(WithShareFolder()), share(WithShareFolder().referenceDirectory) {}
  ~ReferenceFilesTest() override {
    std::error_code ignored;
    fs::remove_all(share, ignored);
  }
  std::string share;
};

TEST_F(ReferenceFilesTest, TheCopyIsThereAndEachNoticeAtStartIsShownInTurn) {
  WriteContest("TEST", 2, "XX00");  // an own locator that is none: one more notice
  Start();
  EXPECT_EQ(machine.ReadFile("EU_CTY.DAT"), CountryTable);
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"), "") << "an empty database once the contest is there";
  EXPECT_NE(Row(25).find("EU_CTY.DAT"), std::string::npos) << Row(25);
  Type("D");
  Idle();
  EXPECT_NE(Row(25).find("Own locator \"XX00\""), std::string::npos) << Row(25);
}

// Until a contest has been chosen the directory stays as it was: Esc at the
// name prompt, or in the new contest's form, leaves it empty.
TEST_F(ReferenceFilesTest, NothingIsWrittenBeforeAContestIsChosen) {
  Start(std::nullopt);
  ASSERT_NE(Row(6).find("Enter file name (max. 8 char) : "), std::string::npos) << Row(6);
  EXPECT_TRUE(fs::is_empty(machine.Directory()));
  Type("ab");
  Press(keys::Esc);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 0);
  EXPECT_TRUE(fs::is_empty(machine.Directory()));
}

TEST_F(ReferenceFilesTest, EscInTheNewContestsFormLeavesTheDirectoryEmpty) {
  Start(std::nullopt);
  Type("new");
  Press(keys::Enter);
  Idle();
  ASSERT_NE(Row(20).find("NEW.144  &  NEW.PAR"), std::string::npos) << Row(20);
  EXPECT_TRUE(fs::is_empty(machine.Directory()));
  Press(keys::Esc);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 0);
  EXPECT_TRUE(fs::is_empty(machine.Directory()));
}

}  // namespace
}  // namespace e2e
