#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database_fixture.h"
#include "harness/keys.h"
#include "harness/must_write.h"
#include "platform/keyboard.h"

namespace refdata::testing {
namespace {

class UpdateTest : public DatabaseTest {
 protected:
  UpdateTest() {
    LoadFile(Entry("SM5ABC", "JO89XI", 3) + "\r\n" + Entry("DL1ABC", "JO62QM", 2) + "\r\n");
  }
  // The entry line's contact after the call field was left and the rest typed.
  core::QsoRecord& Complete(std::string_view call, std::string_view loc, int band) {
    core::CurrentBand = static_cast<uint8_t>(band);
    core::QsoRecord& contact = core::Record(core::NextIndex);
    contact.Call = call;
    contact.Loc = "";
    LookupCall(call, false);
    contact.Loc = loc;
    contact.Nrr = "001";
    return contact;
  }
};

struct UpdateCase {
  std::string name, call, loc;
  int band;
  std::vector<std::string> entries;
  bool changed;
};

TEST_F(UpdateTest, ACompletedContactAddsItsCallOrMarksTheBand) {
  const std::string sm = Entry("SM5ABC", "JO89XI", 3);
  const std::string dl = Entry("DL1ABC", "JO62QM", 2);
  const std::vector<UpdateCase> cases = {
      {"a new band", "SM5ABC", "JO89XI", 3, {Entry("SM5ABC", "JO89XI", 7), dl}, true},
      {"a band already marked", "SM5ABC", "JO89XI", 2, {sm, dl}, false},
      {"another locator", "SM5ABC", "JO89XJ", 3, {sm, dl, Entry("SM5ABC", "JO89XJ", 4)}, true},
      {"a new call", "OH2AA", "KP20LE", 8, {sm, dl, Entry("OH2AA", "KP20LE", 0x80)}, true},
      {"a long call", "PA3ABCDEFG", "JO22AB", 1, {sm, dl, Entry("PA3ABCDE", "JO22AB", 1)}, true},
      {"the invalid mark", "SM5ABC", std::string(6, '\xFE'), 3, {sm, dl}, false},
      {"no locator", "SM5ABC", "", 3, {sm, dl}, false},
      {"a part of a locator", "G4ABC", "IO91", 2, {sm, dl}, false},
      {"lower case", "G4ABC", "io91wm", 2, {sm, dl}, false},
  };
  for (const auto& c : cases) {
    LoadDatabase();
    DbChanged = false;
    UpdateDatabase(Complete(c.call, c.loc, c.band));
    EXPECT_EQ(Entries(), c.entries) << c.name;
    EXPECT_EQ(DbChanged, c.changed) << c.name;
  }
}

TEST_F(UpdateTest, AnEntryBeyondTheListedMatchesIsMarkedNotRepeated) {
  std::string file;
  for (int i = 0; i < 8; ++i) file += Entry("OH1AAA", std::string("KP20A") + static_cast<char>('A' + i), 2) + "\r\n";
  LoadFile(file);
  UpdateDatabase(Complete("OH1AAA", "KP20AH", 3));  // the eighth locator: not among the seven matches
  EXPECT_EQ(DbCount, 8);
  EXPECT_EQ(Entries().back(), Entry("OH1AAA", "KP20AH", 6));
}

TEST_F(UpdateTest, MatchesAreEmptiedAfterAnUpdate) {
  UpdateDatabase(Complete("SM5ABC", "JO89XI", 2));
  EXPECT_EQ(DbMatches.Count, 0);
}

TEST_F(UpdateTest, OnlyModeAuChangesTheDatabase) {
  for (uint8_t mode : {core::DatabaseOn, core::DatabaseOff}) {
    core::DatabaseMode = mode;
    UpdateDatabase(Complete("OH2AA", "KP20LE", 2));
    EXPECT_EQ(DbCount, 2);
    EXPECT_FALSE(DbChanged);
  }
}

TEST_F(UpdateTest, AnEntryRemovedAfterTheLookupIsNotRecreated) {
  core::QsoRecord& contact = Complete("DL1ABC", "JO62QM", 3);
  CallLocDatabase[2].chars[0] = ';';
  --DbCount;
  UpdateDatabase(contact);
  EXPECT_EQ(DbCount, 1);
  EXPECT_FALSE(DbChanged);
}

TEST_F(UpdateTest, TheModeCommandSavesAdditionsBeforeItReloads) {
  UpdateDatabase(Complete("OH2AA", "KP20LE", 2));
  ASSERT_TRUE(DbChanged);
  core::DatabaseMode = core::DatabaseOn;
  EXPECT_TRUE(ApplyDatabaseMode());
  EXPECT_FALSE(DbChanged);
  EXPECT_EQ(DbCount, 3);
  EXPECT_EQ(Entries().back(), Entry("OH2AA", "KP20LE", 2));
  EXPECT_EQ(File().substr(File().size() - 17), Entry("OH2AA", "KP20LE", 2) + "\r\n");
  EXPECT_EQ(harness::ScreenBytes(47, 7, 3), "ON ");  // status panel column 46, row 7
  EXPECT_EQ(harness::AttributeAt(47, 7), 0x4F);
}

TEST_F(UpdateTest, OffSavesAChangedDatabaseAndReleasesIt) {
  UpdateDatabase(Complete("OH2AA", "KP20LE", 2));
  core::DatabaseMode = core::DatabaseOff;
  EXPECT_TRUE(ApplyDatabaseMode());
  EXPECT_FALSE(DbLoaded);
  EXPECT_FALSE(DbChanged);
  EXPECT_TRUE(CallLocDatabase.empty());
  EXPECT_EQ(harness::ScreenBytes(47, 7, 3), "OFF");
  std::string saved = File();
  EXPECT_NE(saved.find("OH2AA"), std::string::npos);

  // A setup file may set AU again without loading: the database is empty
  // then, takes nothing and never overwrites the file.
  core::DatabaseMode = core::DatabaseAu;
  UpdateDatabase(Complete("G4ABC", "IO91WM", 2));
  DeleteLastEntry();
  harness::MustWrite(SaveDatabase);
  EXPECT_EQ(File(), saved);
  EXPECT_EQ(DbCount, 0);

  EXPECT_TRUE(ApplyDatabaseMode());  // DBASEAU loads it again
  EXPECT_TRUE(DbLoaded);
  EXPECT_EQ(DbCount, 3);
  EXPECT_EQ(harness::ScreenBytes(47, 7, 3), "AU ");
}

TEST_F(UpdateTest, WithoutTheFileTheModeCommandChangesOnlyTheMode) {
  std::remove(machine.PathOf("CALL_LOC.DAT").c_str());
  UpdateDatabase(Complete("OH2AA", "KP20LE", 2));
  core::DatabaseMode = core::DatabaseOff;
  EXPECT_TRUE(ApplyDatabaseMode());
  EXPECT_TRUE(DbLoaded);
  EXPECT_TRUE(DbChanged);
  EXPECT_FALSE(machine.FileExists("CALL_LOC.DAT"));
  EXPECT_NE(harness::ScreenBytes(47, 7, 3), "OFF");
}

class DeleteTest : public UpdateTest {
 protected:
  void Answer(harness::Key key) {
    machine.Run([] { DeleteLastEntry(); });
    ASSERT_TRUE(machine.WaitIdle());
    window = {harness::ScreenBytes(13, 22, 37), harness::ScreenBytes(13, 23, 37)};
    title = harness::ScreenBytes(12, 21, 39);
    frameAttribute = harness::AttributeAt(12, 21);
    machine.Press(key);
    ASSERT_TRUE(machine.WaitEnded());
  }
  std::vector<std::string> window;
  std::string title;
  int frameAttribute = 0;
};

TEST_F(DeleteTest, NoChangesNothing) {
  Answer({'n', 0});
  EXPECT_EQ(window[0], "     2  DL1ABC  JO62QM -> 01000000   ");
  EXPECT_EQ(window[1], "            DELETE ? Y/N             ");
  EXPECT_NE(title.find(" DELETE LAST DB RECORD "), std::string::npos);
  EXPECT_EQ(frameAttribute, 11);
  EXPECT_EQ(DbCount, 2);
  EXPECT_FALSE(DbChanged);
  EXPECT_EQ(screen::OpenWindowCount(), 0);
  EXPECT_EQ(harness::ScreenBytes(13, 22, 37), std::string(37, ' '));  // the area under it is back
}

TEST_F(DeleteTest, AnExtendedKeyIsNoAndLeavesNothingPending) {
  Answer(harness::keys::F(1));
  EXPECT_EQ(DbCount, 2);
  EXPECT_FALSE(DbChanged);
  EXPECT_FALSE(platform::KeyPressed());
}

TEST_F(DeleteTest, YesRemovesTheEntryFromTheFileWrittenAtQuit) {
  UpdateDatabase(Complete("OH2AA", "KP20LE", 8));
  DbChanged = false;
  Answer({'Y', 0});
  EXPECT_EQ(window[0], "     3  OH2AA   KP20LE -> 00000001   ");
  EXPECT_EQ(DbCount, 2);
  EXPECT_TRUE(DbChanged);
  LookupCall("OH2AA", false);
  EXPECT_EQ(DbMatches.Count, 0);
  harness::MustWrite(SaveDatabase);
  EXPECT_EQ(File(), Entry("SM5ABC", "JO89XI", 3) + "\r\n" + Entry("DL1ABC", "JO62QM", 2) + "\r\n");
  // The slot is taken by the next addition.
  UpdateDatabase(Complete("G4ABC", "IO91WM", 2));
  EXPECT_EQ(Entries().back(), Entry("G4ABC", "IO91WM", 2));
  EXPECT_EQ(DbCount, 3);
}

TEST_F(DeleteTest, AnEmptyDatabaseOpensNothing) {
  LoadFile("");
  DeleteLastEntry();  // returns at once: no key is read
  EXPECT_EQ(screen::OpenWindowCount(), 0);
}

}  // namespace
}  // namespace refdata::testing
