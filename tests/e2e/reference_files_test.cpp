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
  EXPECT_EQ(machine.ReadFile("EU_CTY.DAT"), CountryTable);
  WriteContest("TEST", 2, "XX00");  // an own locator that is none: one more notice
  Start();
  EXPECT_NE(Row(25).find("EU_CTY.DAT"), std::string::npos) << Row(25);
  Type("D");
  Idle();
  EXPECT_NE(Row(25).find("Own locator \"XX00\""), std::string::npos) << Row(25);
}

}  // namespace
}  // namespace e2e
