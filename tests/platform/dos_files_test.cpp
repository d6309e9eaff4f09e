#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "harness/must_write.h"
#include "harness/test_machine.h"
#include "platform/halt.h"

namespace platform {
namespace {

// Runs code that may end in a run-time error; gives the error number (0 if none).
int RunErrorOf(const std::function<void()>& code) {
  try {
    code();
  } catch (const ProgramHalt& halt) {
    return halt.exitCode;
  }
  return 0;
}

// The error number of a write that fails (0 if none).
int WriteErrorOf(const std::function<void(FileWrites&)>& work) {
  std::optional<FileFailure> failure = TryFileOperation(work);
  return failure ? failure->code : 0;
}

class DosFilesTest : public ::testing::Test {
 protected:
  harness::TestMachine machine;
};

TEST_F(DosFilesTest, NamesAreFoundWhateverTheirCaseAndCreatedUpperCase) {
  machine.WriteFile("test.par", "x");
  EXPECT_TRUE(FileExists("TEST.PAR"));
  EXPECT_TRUE(FileExists("Test.Par"));
  harness::MustWrite([](FileWrites& writes) {
    WritableRecordFile file = writes.Open("new.144");
    file.Write("abc", 3);
    file.Sync();
    file.Close();
  });
  EXPECT_TRUE(machine.FileExists("NEW.144"));
  EXPECT_FALSE(machine.FileExists("new.144"));
  // An existing lower-case file is written in place, not doubled.
  harness::MustWrite([](FileWrites& writes) {
    ReplacementFile replacement = writes.Replace("TEST.PAR");
    replacement.WriteLine("y");
    replacement.Commit();
  });
  EXPECT_EQ(machine.ReadFile("test.par"), "y\r\n");
  EXPECT_FALSE(machine.FileExists("TEST.PAR"));
}

TEST_F(DosFilesTest, RecordFilesReadWriteAndSeekByBytes) {
  harness::MustWrite([](FileWrites& writes) {
    WritableRecordFile file = writes.Open("LOG.144");
    file.Write("0123456789", 10);
    file.Seek(4);
    file.Write("AB", 2);
    EXPECT_EQ(file.Size(), 10u);
    file.Seek(8);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 2u) << "a short read only at the end";
    file.Close();
  });
  EXPECT_EQ(machine.ReadFile("LOG.144"), "0123AB6789");
}

TEST_F(DosFilesTest, AReplacementNotCommittedLeavesTheOldFileWhole) {
  machine.WriteFile("CALL_LOC.DAT", "old contents\r\n");
  harness::MustWrite([](FileWrites& writes) {
    ReplacementFile replacement = writes.Replace("CALL_LOC.DAT");
    replacement.WriteLine("half of the new");
    // dropped here, as if the program ended in the middle
  });
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"), "old contents\r\n");
  EXPECT_TRUE(FindFiles("*.*", AttrAnyFile).size() == 1) << "no temporary file is left or listed";
}

TEST_F(DosFilesTest, FailuresAreRunTimeErrorsNamingTheFile) {
  EXPECT_EQ(RunErrorOf([] { RecordFile::Open("MISSING.PAR"); }), FileNotFound);
  EXPECT_NE(LastRunErrorReport().find("Runtime error 2"), std::string::npos);
  EXPECT_NE(LastRunErrorReport().find("MISSING.PAR"), std::string::npos);
  EXPECT_NE(LastRunErrorReport().find("No such file"), std::string::npos);
  // Names never reach outside the working directory.
  for (const char* name : {"../X.PAR", "A/B", "A\\B", "..", "", "A\x01.PAR"}) {
    EXPECT_EQ(WriteErrorOf([&](FileWrites& writes) { writes.Open(name); }), PathNotFound) << name;
    EXPECT_FALSE(FileExists(name));
  }
  std::filesystem::create_directory(machine.PathOf("DIR"));
  EXPECT_EQ(WriteErrorOf([](FileWrites& writes) { writes.Replace("DIR").Commit(); }), AccessDenied);
}

TEST_F(DosFilesTest, AMissingWorkingDirectoryIsNamedInTheError) {
  SetWorkingDirectory(machine.Directory() + "/nowhere");
  std::optional<FileFailure> failure = TryFileOperation([](FileWrites& writes) { writes.Open("A.PAR"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, PathNotFound);
  EXPECT_NE(failure->reason.find("nowhere"), std::string::npos) << failure->reason;
  SetWorkingDirectory(machine.Directory());
}

TEST(TextReader, SplitsLinesAsTheFilesHaveThem) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nno end", {"a", "no end"}},
      {"a\rb\r", {"a", "b"}},
      // Every line ends where its own line end is, whatever the others use.
      {"lf\ncrlf\r\ncr\rlf\n\ncrlf\r\n", {"lf", "crlf", "cr", "lf", "", "crlf"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {std::string("z\x1Aw\r\nnext"), {std::string("z\x1Aw"), "next"}},
      {"last\r\n\x1A", {"last"}},
      {"last\x1A", {"last"}},
      {"", {}},
      {"\r\n\r\n", {"", ""}},
  };
  for (const auto& c : cases) {
    TextReader reader = TextReader::FromBytes(c.bytes);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
}

TEST(DosPattern, WildcardsMatchDosNamesOnly) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"TEST.PAR", "*.PAR", true},      {"test.par", "*.PAR", true},  {"TEST.144", "*.PAR", false},
      {"TEST.PAR", "T???.PAR", true},   {"TES.PAR", "T???.PAR", true}, {"TESTS.PAR", "T???.PAR", false},
      {"TEST", "*.PAR", false},         {"TEST", "TEST", true},        {"TEST.PAR", "TEST", false},
      {"A.B.PAR", "*.PAR", false},      {"LONGNAME9.PAR", "*.PAR", false}, {".HIDDEN.PAR", "*.PAR", false},
      {"TEST.PARX", "*.*", false},      {"X.NOT", "*.*", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST_F(DosFilesTest, FindFilesListsMatchingFilesSortedAndUpperCase) {
  machine.WriteFile("b.par", "12345");
  machine.WriteFile("A.PAR", "");
  machine.WriteFile("A.144", "");
  machine.WriteFile("contest.par.bak", "");
  std::filesystem::create_directory(machine.PathOf("SUB.PAR"));
  auto found = FindFiles("*.PAR", 0);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "A.PAR");
  EXPECT_EQ(found[1].name, "B.PAR");
  EXPECT_EQ(found[1].size, 5u);
  EXPECT_EQ(FindFiles("*.PAR", AttrAnyFile).size(), 3u) << "directories only when asked for";
  DirectorySearch search;
  ASSERT_TRUE(search.FindFirst("*.144", AttrAnyFile));
  EXPECT_EQ(search.Found().name, "A.144");
  EXPECT_FALSE(search.FindNext());
  EXPECT_GT(DiskFree(), 0u);
}

}  // namespace
}  // namespace platform
