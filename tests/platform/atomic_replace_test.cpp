// The one way files are recreated: the contest's own files (ReplacementFile)
// and the files named by a host path (WriteHostFile) are written whole or
// not at all, keep their permissions and leave no temporary file behind.
#include "platform/atomic_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "harness/file_faults.h"
#include "harness/must_write.h"
#include "harness/test_machine.h"
#include "platform/file_writes.h"
#include "platform/halt.h"
#include "platform/host_files.h"
#include "platform/replacement_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class AtomicReplaceTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return machine.PathOf(name); }
  // The names in the directory, so that a temporary file left over shows.
  std::string Listing() const {
    // Names are joined by a space in the order the directory gives them, which is not sorted; the
    // tests compare the whole string only where one entry is expected.
    std::string names;
    for (const auto& entry : fs::directory_iterator(machine.Directory())) {
      names += (names.empty() ? "" : " ") + entry.path().filename().string();
    }
    return names;
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    // Drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    return info.st_mode & 07777;
  }

  harness::TestMachine machine;
};

TEST_F(AtomicReplaceTest, BothWaysReplaceTheFileAndKeepItsPermissions) {
  machine.WriteFile("HOST.TXT", "old");
  machine.WriteFile("DOS.TXT", "old");
  // Two different modes, so that a fixed default mode could not pass for both files.
  chmod(Path("HOST.TXT").c_str(), 0640);
  chmod(Path("DOS.TXT").c_str(), 0600);

  std::string error;
  ASSERT_TRUE(WriteHostFile(Path("HOST.TXT"), "new host", error)) << error;
  harness::MustWrite([](FileWrites& writes) {
    ReplacementFile replacement = writes.Replace("DOS.TXT");
    replacement.Write("new dos");
    replacement.Commit();
  });

  EXPECT_EQ(machine.ReadFile("HOST.TXT"), "new host");
  EXPECT_EQ(machine.ReadFile("DOS.TXT"), "new dos");
  EXPECT_EQ(ModeOf(Path("HOST.TXT")), 0640u);
  EXPECT_EQ(ModeOf(Path("DOS.TXT")), 0600u);
  EXPECT_EQ(Listing().find(".new"), std::string::npos) << Listing();
}

TEST_F(AtomicReplaceTest, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
  const std::string big(200'000, 'x');
  machine.WriteFile("HOST.TXT", "old host");
  machine.WriteFile("DOS.TXT", "old dos");
  // Set after the old files are written. The new text of 200,000 bytes exceeds the limit of 64 *
  // 1024 = 65,536, so neither replacement can be completed.
  harness::FileSizeLimit full(64 * 1024);

  std::string error;
  EXPECT_FALSE(WriteHostFile(Path("HOST.TXT"), big, error));
  EXPECT_EQ(error, "File too large");
  // The same failure reaches the caller in another form: WriteHostFile returns false with the
  // system's text, while here a failure carries a code and the file's name without its host path.
  auto failure = TryFileOperation([&](FileWrites& writes) {
    ReplacementFile replacement = writes.Replace("DOS.TXT");
    replacement.Write(big);
    replacement.Commit();
  });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, DiskWriteError);
  EXPECT_EQ(failure->file, "DOS.TXT");

  EXPECT_EQ(machine.ReadFile("HOST.TXT"), "old host");
  EXPECT_EQ(machine.ReadFile("DOS.TXT"), "old dos");
  EXPECT_EQ(Listing().find(".new"), std::string::npos) << Listing();
}

TEST_F(AtomicReplaceTest, ADirectoryOfThatNameIsRefusedBeforeAnythingIsWritten) {
  fs::create_directory(Path("SUB"));
  int directory = open(machine.Directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  AtomicReplace file;
  // Begin returns an errno value, 0 on success, and a refused one leaves the object inactive.
  EXPECT_EQ(file.Begin(directory, "SUB"), EISDIR);
  EXPECT_FALSE(file.Active());
  close(directory);
  std::string error;
  EXPECT_FALSE(WriteHostFile(Path("SUB"), "x", error));
  EXPECT_EQ(error, "is a directory");
  // The directory's own name is the only entry, so neither refusal left a temporary file.
  EXPECT_EQ(Listing(), "SUB");
}

TEST_F(AtomicReplaceTest, AReplacementDroppedUncommittedRemovesItsTemporaryFile) {
  machine.WriteFile("KEEP.TXT", "kept");
  int directory = open(machine.Directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  {
    AtomicReplace file;
    ASSERT_EQ(file.Begin(directory, "KEEP.TXT"), 0);
    ASSERT_EQ(file.Write("half", 4), 0);
    // Shows that the temporary name holds ".new", which the other tests search for to prove that
    // nothing is left over.
    EXPECT_NE(Listing().find(".KEEP.TXT.new"), std::string::npos) << "written beside the file";
    // The move hands over the pending replacement: just one of the two objects stays active, and
    // the temporary file must survive until that one is destroyed.
    AtomicReplace moved(std::move(file));
    EXPECT_FALSE(file.Active());
    EXPECT_TRUE(moved.Active());
  }
  close(directory);
  // The four bytes written went to the temporary file alone, so the old text is still there.
  EXPECT_EQ(machine.ReadFile("KEEP.TXT"), "kept");
  EXPECT_EQ(Listing(), "KEEP.TXT");
}

}  // namespace
}  // namespace platform
