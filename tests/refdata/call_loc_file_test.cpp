#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database_fixture.h"
#include "harness/must_write.h"
#include "refdata/call_loc_lines.h"

namespace refdata::testing {
namespace {

TEST_F(DatabaseTest, CommentsAreSkippedAndCallsUpperCased) {
  LoadFile("; stations of 2025\r\n" + Entry("SM5ABC", "JO89XI", 3) + "\r\n" + Entry("dl1abc", "jo62qm", 2) + "\r\n");
  EXPECT_TRUE(DbLoaded);
  EXPECT_EQ(Entries(), (std::vector<std::string>{Entry("SM5ABC", "JO89XI", 3), Entry("DL1ABC", "JO62QM", 2)}));
  EXPECT_EQ(DbCapacity - DbCount, 8998);
}

TEST_F(DatabaseTest, OnlyTheFirstFifteenCharactersCountAndTheBandByteKeepsItsValue) {
  std::string longLine = Entry("sm5abc", "jo89xi", 'a') + std::string(300, 'x');
  LoadFile(longLine + "\r\nOH2AA   KP20LE\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"SM5ABC  JO89XIa", "OH2AA   KP20LE"}));
  harness::MustWrite(SaveDatabase);
  EXPECT_EQ(File(), "SM5ABC  JO89XIa" + std::string(300, 'x') + "\r\nOH2AA   KP20LE\r\n") << "the long line keeps its text";
  EXPECT_EQ(EntryBandSet(CallLocDatabase[1]), 'a');
  EXPECT_EQ(EntryBandSet(CallLocDatabase[2]), 0);  // no BandSet: worked on no band
}

struct LinesCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> lines;
};

std::vector<std::string> CallLocLineTexts(std::string_view bytes) {
  std::vector<std::string> lines;
  platform::TextLines reader = CallLocLines(bytes);
  for (std::string_view line; reader.Next(line);) lines.emplace_back(line);
  return lines;
}

TEST(CallLocLines, EveryBandByteStaysWithItsEntryWhateverTheLineEnds) {
  const std::string a = Entry("SM5ABC", "JO89XI", 0x0D);  // bands 1, 3, 4
  const std::string b = Entry("DL1ABC", "JO62QM", 0x1A);  // bands 2, 4, 5
  const std::string c = Entry("OZ1XYZ", "JO65DQ", 0x0A);  // bands 2, 4
  const std::string d = Entry("LA9ZZ", "JO59JX", 0x02);
  const std::string noBand = c.substr(0, 14);
  const std::vector<LinesCase> cases = {
      {"CR LF", a + "\r\n" + b + "\r\n" + c + "\r\n" + d + "\r\n", {a, b, c, d}},
      {"no last line end", d + "\r\n" + a, {d, a}},
      {"last BandSet 1Ah without line end", d + "\r\n" + b, {d, b}},
      {"end-of-file mark after the last line", d + "\r\n" + b + "\r\n\x1A", {d, b}},
      {"only an end-of-file mark", "\x1A", {}},
      {"LF lines", d + "\n" + noBand + "\n" + d + "\n", {d, noBand, d}},
      {"LF lines with BandSet LFs", c + "\n" + d + "\n" + c + "\n", {c, d, c}},
      {"CR lines with BandSet CRs and LFs", a + "\r" + c + "\r" + d + "\r", {a, c, d}},
      {"one CR LF among LF lines", d + "\n" + d + "\r\n" + c + "\n" + d, {d, d, c, d}},
      {"a CR LF after an entry without BandSet", noBand + "\r\n" + d + "\n", {noBand, d}},
      {"empty lines stay lines", "\r\n\r\n" + d + "\r\n", {"", "", d}},
      {"long lines end at their own line end", d + "tail\n" + d + "\r\n", {d + "tail", d}},
      {"empty file", "", {}},
  };
  for (const auto& t : cases) EXPECT_EQ(CallLocLineTexts(t.bytes), t.lines) << t.name;
}

TEST_F(DatabaseTest, MixedLineEndsLoseNoEntryAndTheFileKeepsThemAll) {
  // 2000 entries on LF lines with one CR LF after entry 1000: every one is
  // read, and the file written back holds every one of them again.
  std::string file;
  for (int i = 1; i <= 2000; ++i) file += Entry("S" + std::to_string(i), "JO89XI", 2) + (i == 1000 ? "\r\n" : "\n");
  LoadFile(file);
  EXPECT_EQ(DbCount, 2000);
  EXPECT_EQ(Entries()[1000], Entry("S1001", "JO89XI", 2));
  core::Record(1).Call = "G4NEW";
  core::Record(1).Loc = "IO91WM";
  UpdateDatabase(core::Record(1));
  harness::MustWrite(SaveDatabase);
  LoadDatabase();
  EXPECT_EQ(DbCount, 2001);
  EXPECT_EQ(File().size(), 2001u * 17);
}

TEST_F(DatabaseTest, AMissingFileIsCreatedEmpty) {
  LoadDatabase();
  EXPECT_TRUE(machine.FileExists("CALL_LOC.DAT"));
  EXPECT_EQ(File(), "");
  EXPECT_TRUE(DbLoaded);
  EXPECT_EQ(DbCount, 0);
}

TEST_F(DatabaseTest, SavingWritesTheEntriesAndTheCommentsWhereTheyWere) {
  const std::string file = "; header comment\r\n" + Entry("SM5ABC", "JO89XI", 3) + "\r\n;; between\r\n" +
                           Entry("DL1ABC", "JO62QM", 0x0D) + "\r\n" + Entry("OZ1XYZ", "JO65DQ", 0x1A) +
                           "\r\n; at the end, long " + std::string(200, '-') + "\r\n";
  LoadFile(file);
  EXPECT_EQ(DbCount, 3);
  harness::MustWrite(SaveDatabase);
  EXPECT_EQ(File(), file);
  EXPECT_FALSE(machine.FileExists(".CALL_LOC.DAT.new"));
  LoadDatabase();  // and it reads back the same
  harness::MustWrite(SaveDatabase);
  EXPECT_EQ(File(), file);
}

TEST_F(DatabaseTest, SavingWritesEntriesAsTheyAreHeldWithTheRestOfTheirLines) {
  LoadFile("sm5abc  jo89xi\x03 trailing text\nOH2AA   KP20LE\x1A");
  harness::MustWrite(SaveDatabase);
  EXPECT_EQ(File(), "SM5ABC  JO89XI\x03 trailing text\r\nOH2AA   KP20LE\x1A\r\n");
}

TEST_F(DatabaseTest, TheRestOfALineFollowsItsEntryThroughMarkingAndDeleting) {
  LoadFile(Entry("SM5ABC", "JO89XI", 2) + " my note\r\n" + Entry("OH2AA", "KP20LE", 1) + " other\r\n");
  // 144 + 1296 gives BandSet 0Ah, which has to end its line: the note
  // keeps a line of its own as a comment.
  core::CurrentBand = 4;
  core::Record(1).Call = "SM5ABC";
  core::Record(1).Loc = "JO89XI";
  UpdateDatabase(core::Record(1));
  machine.Run([] { DeleteLastEntry(); });
  ASSERT_TRUE(machine.WaitIdle());
  machine.Press({'y', 0});
  ASSERT_TRUE(machine.WaitEnded());
  core::Record(1).Call = "G4NEW";
  core::Record(1).Loc = "IO91WM";
  UpdateDatabase(core::Record(1));  // into the slot the deleted entry left
  harness::MustWrite(SaveDatabase);
  EXPECT_EQ(File(), Entry("SM5ABC", "JO89XI", 0x0A) + "\r\n; my note\r\n" + Entry("G4NEW", "IO91WM", 8) + "\r\n");
}

TEST_F(DatabaseTest, LinesPastTheCapacityAreCopiedThroughUnchanged) {
  std::string file;
  for (int i = 1; i <= DbCapacity; ++i) file += Entry("S" + std::to_string(i), "JO89XI", 2) + "\r\n";
  const std::string rest = "sm0late JO99AA\x04\r\n; a comment after the last slot\r\n" + std::string(40, 'z') + "\r\n";
  LoadFile(file + rest);
  EXPECT_EQ(DbCount, DbCapacity);
  EXPECT_EQ(Entries().back(), Entry("S9000", "JO89XI", 2));
  // A full database takes no new entry, and the rest survives the save.
  core::Record(1).Call = "G4NEW";
  core::Record(1).Loc = "IO91WM";
  UpdateDatabase(core::Record(1));
  EXPECT_EQ(DbCount, DbCapacity);
  harness::MustWrite(SaveDatabase);
  EXPECT_EQ(File(), file + rest);
}

TEST_F(DatabaseTest, ADeletedEntryLeavesTheFileAndItsCommentsStay) {
  LoadFile(Entry("SM5ABC", "JO89XI", 3) + "\r\n" + Entry("DL1ABC", "JO62QM", 2) + "\r\n; after DL1ABC\r\n");
  CallLocDatabase[2].chars[0] = ';';  // as Ctrl-X answered with Y leaves it
  --DbCount;
  harness::MustWrite(SaveDatabase);
  EXPECT_EQ(File(), Entry("SM5ABC", "JO89XI", 3) + "\r\n; after DL1ABC\r\n");
}

TEST_F(DatabaseTest, AReloadReadsTheFileAgain) {
  LoadFile(Entry("SM5ABC", "JO89XI", 3) + "\r\n");
  machine.WriteFile("CALL_LOC.DAT", Entry("OH2AA", "KP20LE", 1) + "\r\n" + Entry("G4ABC", "IO91WM", 2) + "\r\n");
  LoadDatabase();
  EXPECT_EQ(Entries(), (std::vector<std::string>{Entry("OH2AA", "KP20LE", 1), Entry("G4ABC", "IO91WM", 2)}));
}

TEST_F(DatabaseTest, ABinaryFileLoadsWithoutHarm) {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) & 0xFF);
  LoadFile(junk);
  EXPECT_GT(DbCount, 0);
  harness::MustWrite(SaveDatabase);
  std::string first = File();
  LoadDatabase();
  harness::MustWrite(SaveDatabase);
  EXPECT_EQ(File(), first);
}

}  // namespace
}  // namespace refdata::testing
