#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database_fixture.h"

namespace refdata::testing {
namespace {

class LookupTest : public DatabaseTest {
 protected:
  LookupTest() {
    LoadFile("; comment\r\n" + Entry("SM5ABC", "JO89XI", 3) + "\r\n" + Entry("DL1ABC", "JO62QM", 2) + "\r\n" +
             Entry("SM5ABC", "JO99AA", 0x84) + "\r\n");
  }
  // The row of the information area (screen rows 19..25) as code page bytes.
  static std::string AreaRow(int row) { return harness::ScreenBytes(1, 18 + row, 56); }
  // The five cells under each band's column on that row.
  static std::vector<std::string> BandColumns(int row) {
    std::vector<std::string> texts;
    for (int b = 1; b <= 8; ++b) texts.push_back(harness::ScreenBytes(9 + 6 * (b - 1), 18 + row, 5));
    return texts;
  }
};

const std::string None(5, ' ');

TEST_F(LookupTest, TheEntriesOfTheCallAreListedWithTheirBands) {
  LookupCall("SM5ABC", false);
  EXPECT_EQ(AreaRow(1).substr(0, 7), "JO89XI ");
  EXPECT_EQ(BandColumns(1), (std::vector<std::string>{"  50 ", " 144 ", None, None, None, None, None, None}));
  EXPECT_EQ(AreaRow(2).substr(0, 7), "JO99AA ");
  EXPECT_EQ(BandColumns(2), (std::vector<std::string>{None, None, " 432 ", None, None, None, None, " 10G "}))
      << "10 GHz as the big digits show it";
  EXPECT_EQ(harness::AttributeAt(1, 19), 0x4F);  // white on red
  EXPECT_EQ(harness::AttributeAt(55, 20), 0x4F);
  EXPECT_NE(harness::AttributeAt(1, 21), 0x4F);  // no third row
  ASSERT_EQ(DbMatches.Count, 2);
  EXPECT_EQ(DbMatches.Items[1], "JO89XI\x03");
  EXPECT_EQ(DbMatches.Items[2], "JO99AA\x84");
  EXPECT_EQ(core::Record(1).Loc, "JO99AA");  // the last one found
  // The log window is current again.
  platform::TextState state = platform::GetTextState();
  EXPECT_EQ(state.top, 9);
  EXPECT_EQ(state.attribute, 0x2F);
}

TEST_F(LookupTest, APartOfACallFindsNothing) {
  LookupCall("SM5AB", false);
  EXPECT_EQ(DbMatches.Count, 0);
  EXPECT_EQ(core::Record(1).Loc, "");
  EXPECT_NE(harness::AttributeAt(1, 19), 0x4F);  // nothing drawn
}

TEST_F(LookupTest, ACallIsLookedUpByItsFirstEightCharacters) {
  core::Record(1).Call = "DL1ABC/P";
  UpdateDatabase(core::Record(1));  // nothing: no locator yet
  LoadFile(Entry("PA3ABCDE", "JO22AB", 2) + "\r\n");
  LookupCall("PA3ABCDEFG", false);
  ASSERT_EQ(DbMatches.Count, 1);
  EXPECT_EQ(core::Record(1).Loc, "JO22AB");
}

TEST_F(LookupTest, ATypedLocatorStaysAndAltPEmptiesIt) {
  core::Record(1).Loc = "JO59JX";
  LookupCall("SM5ABC", false);
  EXPECT_EQ(core::Record(1).Loc, "JO59JX");
  LookupCall("SM5ABC", true);
  EXPECT_EQ(core::Record(1).Loc, "");
  EXPECT_EQ(DbMatches.Count, 2);  // the matches are there for the Down key
}

TEST_F(LookupTest, ALoggedContactBeingEditedKeepsItsLocator) {
  core::Record(1).Call = "SM5ABC";
  core::NextIndex = 2;
  core::CurrentIndex = 1;
  LookupCall("SM5ABC", true);
  EXPECT_EQ(core::Record(1).Loc, "");
  EXPECT_EQ(core::Record(2).Loc, "");
  EXPECT_EQ(DbMatches.Count, 2);
}

TEST_F(LookupTest, AfterSevenMatchesRowSevenShowsTheLastOne) {
  std::string file;
  for (int i = 0; i < 9; ++i) file += Entry("SM5ABC", std::string("JO89X") + static_cast<char>('A' + i), 1) + "\r\n";
  LoadFile(file);
  LookupCall("SM5ABC", false);
  ASSERT_EQ(DbMatches.Count, 7);
  EXPECT_EQ(DbMatches.Items[7], "JO89XG\x01");
  EXPECT_EQ(AreaRow(6).substr(0, 6), "JO89XF");
  EXPECT_EQ(AreaRow(7).substr(0, 6), "JO89XI");
  EXPECT_EQ(core::Record(1).Loc, "JO89XI");
}

TEST_F(LookupTest, ControlBytesOfAnEntryAreShownNotObeyed) {
  LoadFile("SM5ABC  JO\t\x07\x08\x1B\x02\r\n");
  LookupCall("SM5ABC", false);
  ASSERT_EQ(DbMatches.Count, 1);
  EXPECT_EQ(AreaRow(1).substr(0, 7), "JO\t\x07\x08\x1B ");
  EXPECT_EQ(BandColumns(1)[1], " 144 ");
}

TEST_F(LookupTest, TheDownKeyStepsThroughTheLocatorsRound) {
  EXPECT_FALSE(NextDbLocator());
  EXPECT_EQ(core::Record(1).Loc, "");
  LookupCall("SM5ABC", true);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(NextDbLocator());
    shown.push_back(core::Record(1).Loc.Str());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"JO89XI", "JO99AA", "JO89XI"}));
  // The position is kept between contacts.
  LookupCall("SM5ABC", true);
  EXPECT_TRUE(NextDbLocator());
  EXPECT_EQ(core::Record(1).Loc, "JO99AA");
}

TEST_F(LookupTest, AReleasedDatabaseFindsNothing) {
  core::DatabaseMode = core::DatabaseOff;
  EXPECT_TRUE(ApplyDatabaseMode());
  ASSERT_FALSE(DbLoaded);
  LookupCall("SM5ABC", false);
  EXPECT_EQ(DbMatches.Count, 0);
  EXPECT_FALSE(NextDbLocator());
}

}  // namespace
}  // namespace refdata::testing
