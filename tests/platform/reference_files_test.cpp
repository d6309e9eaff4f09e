#include "platform/reference_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/test_machine.h"
#include "platform/notices.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A share folder with two reference files, and a contest directory (the
// machine's working directory) to copy them into.
class ReferenceFilesTest : public ::testing::Test {
 protected:
  ReferenceFilesTest() {
    share = machine.Directory() + "-share";
    fs::create_directories(share);
    WriteShare("EU_CTY.DAT", "Sweden:SM:14:5:\r\nGermany:DL:14:5:\r\n");
    WriteShare("ALL_CTY.DAT", std::string(3000, 'x') + "\r\n");
    ResetNotices();
  }
  ~ReferenceFilesTest() override {
    std::error_code ignored;
    fs::remove_all(share, ignored);
  }

  void WriteShare(const std::string& name, const std::string& bytes) const {
    std::ofstream(share + "/" + name, std::ios::binary) << bytes;
  }
  std::string ReadShare(const std::string& name) const {
    std::ifstream in(share + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(machine.Directory())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  harness::TestMachine machine;
  std::string share;
};

// The rules files come in with the country tables: too many names for the
// notice line, so it counts them.
TEST_F(ReferenceFilesTest, ManyFilesAreCountedInTheirNotice) {
  for (const char* name : {"ARRL_JAN.RUL", "ARRL_JUN.RUL", "ARRL_SEP.RUL", "IARU_R1.RUL"}) WriteShare(name, "TITLE = X\n");
  CopyMissingReferenceFiles(share);
  EXPECT_EQ(Names().size(), 6U);
  std::vector<std::string> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1U);
  std::string expected = "Copied 6 reference files from " + share;
  if (expected.size() > 59) expected = "Copied in 6 reference files from the share folder";
  EXPECT_EQ(notices[0], expected);
}

TEST_F(ReferenceFilesTest, AnEmptyDirectoryGetsEveryFileWithOneNotice) {
  CopyMissingReferenceFiles(share);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALL_CTY.DAT", "EU_CTY.DAT"}));
  EXPECT_EQ(machine.ReadFile("EU_CTY.DAT"), ReadShare("EU_CTY.DAT"));
  EXPECT_EQ(machine.ReadFile("ALL_CTY.DAT"), ReadShare("ALL_CTY.DAT"));
  std::vector<std::string> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1U);
  std::string expected = "Copied ALL_CTY.DAT, EU_CTY.DAT from " + share;
  if (expected.size() > 59) expected = "Copied in the reference files ALL_CTY.DAT, EU_CTY.DAT";
  EXPECT_EQ(notices[0], expected);

  // The next start finds them there: nothing more to copy, nothing to say.
  CopyMissingReferenceFiles(share);
  EXPECT_FALSE(HasNotices());
}

TEST_F(ReferenceFilesTest, AFileThereInAnyCaseIsKeptAsItIs) {
  machine.WriteFile("eu_cty.dat", "the operator's own table\r\n");
  CopyMissingReferenceFiles(share);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALL_CTY.DAT", "eu_cty.dat"}));
  EXPECT_EQ(machine.ReadFile("eu_cty.dat"), "the operator's own table\r\n");
  std::vector<std::string> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1U);
  EXPECT_NE(notices[0].find("ALL_CTY.DAT"), std::string::npos) << notices[0];
  EXPECT_EQ(notices[0].find("EU_CTY.DAT"), std::string::npos) << notices[0];
}

TEST_F(ReferenceFilesTest, AFileThatCannotBeCopiedIsNamedAndLeavesNothingBehind) {
  fs::create_directory(machine.PathOf("EU_CTY.DAT"));  // in the way of the copy
  CopyMissingReferenceFiles(share);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ALL_CTY.DAT", "EU_CTY.DAT"}));
  EXPECT_TRUE(fs::is_directory(machine.PathOf("EU_CTY.DAT")));
  std::vector<std::string> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 2U);
  EXPECT_NE(notices[0].find("ALL_CTY.DAT"), std::string::npos) << notices[0];
  EXPECT_EQ(notices[1], "EU_CTY.DAT not copied in: is a directory");
}

TEST_F(ReferenceFilesTest, NoFolderOrAMissingWorkingDirectoryCopiesNothing) {
  CopyMissingReferenceFiles("");
  CopyMissingReferenceFiles(share + "/missing");
  EXPECT_TRUE(Names().empty());
  EXPECT_FALSE(HasNotices());
}

// The machine only remembers the folder: nothing is copied until the
// program says a contest has been chosen.
TEST(ReferenceFilesMachineTest, TheMachineCopiesNothingUntilTheyAreBroughtIn) {
  std::string share = (fs::temp_directory_path() / ("zentclog-share-" + std::to_string(getpid()))).string();
  fs::create_directories(share);
  std::ofstream(share + "/EU_CTY.DAT") << "Sweden:SM:14:5:\r\n";
  harness::TestMachineOptions options;
  options.referenceDirectory = share;
  {
    harness::TestMachine machine(options);
    EXPECT_FALSE(machine.FileExists("EU_CTY.DAT"));
    BringInReferenceFiles();
    EXPECT_EQ(machine.ReadFile("EU_CTY.DAT"), "Sweden:SM:14:5:\r\n");
  }
  ResetNotices();
  fs::remove_all(share);
}

// Without a share folder: one notice naming where it was looked for, only
// when the directory has no country table of its own.
TEST(ReferenceFilesMachineTest, WithoutAShareFolderTheNoticeNamesWhereItLooked) {
  for (bool hasTable : {false, true}) {
    ResetNotices();
    harness::TestMachineOptions options;
    options.referenceSearched = {"/nowhere/bin/share/zentclog", "/nowhere/share/zentclog"};
    harness::TestMachine machine(options);
    if (hasTable) machine.WriteFile("EU_CTY.DAT", "Sweden:SM:14:5:\r\n");
    BringInReferenceFiles();
    BringInReferenceFiles();
    std::vector<std::string> notices = TakeNotices();
    if (hasTable) {
      EXPECT_TRUE(notices.empty());
      continue;
    }
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0],
              "No country table: EU_CTY.DAT is not here, and no share folder in /nowhere/bin/share/zentclog, "
              "/nowhere/share/zentclog (see README)");
  }
}

}  // namespace
}  // namespace platform
