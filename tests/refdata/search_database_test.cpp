#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "harness/keys.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "platform/video_memory.h"
#include "refdata/search_database.h"
#include "refdata_fixture.h"

namespace refdata::testing {
namespace {

namespace keys = harness::keys;

std::string Entry(std::string_view call, std::string_view loc, int bands) {
  return PadCall(call) + std::string(loc) + static_cast<char>(bands);
}

std::atomic<int> cursorRestored{0};
void CountCursorRestore() { ++cursorRestored; }

class SearchDatabaseTest : public RefdataTest {
 protected:
  void LoadEntries(const std::vector<std::string>& entries) {
    std::string file;
    for (const auto& entry : entries) file += entry + "\r\n";
    machine.WriteFile("CALL_LOC.DAT", file);
    LoadDatabase();
  }
  // Opens the search, types the text and Enter.
  void Search(std::string_view text) {
    cursorRestored = 0;
    machine.Run([] { SearchDatabase(CountCursorRestore); });
    machine.Type(text);
    machine.Press(keys::Enter);
    ASSERT_TRUE(machine.WaitIdle());
  }
  void Close() {
    machine.Press(keys::Esc);
    ASSERT_TRUE(machine.WaitEnded());
  }
  // Row r of the list window (screen columns 46..77, rows 3..24).
  static std::string ListRow(int row) { return harness::ScreenBytes(46, 2 + row, 32); }
  static std::string Title() { return harness::ScreenBytes(45, 2, 34); }
};

TEST_F(SearchDatabaseTest, OnlyACallOrALocatorThatBeginsWithTheTextIsAHit) {
  LoadEntries({Entry("SM5ABC", "JO89XI", 3), Entry("DL/SM5X", "JO50AA", 2), Entry("JO1ABC", "PM95AA", 1),
               Entry("SJ0JO", "JO12AB", 2), Entry("OH2BH", "KP20LE", 2), Entry("SM5XYZ", "JO89AA", 0x80)});
  using Hits = std::vector<std::string>;
  EXPECT_EQ(FindDatabaseEntries("SM5"), (Hits{Entry("SM5ABC", "JO89XI", 3), Entry("SM5XYZ", "JO89AA", 0x80)}));
  EXPECT_EQ(FindDatabaseEntries("JO8"), (Hits{Entry("SM5ABC", "JO89XI", 3), Entry("SM5XYZ", "JO89AA", 0x80)}));
  // Only the first occurrence counts: JO in SJ0JO comes before its locator.
  EXPECT_EQ(FindDatabaseEntries("JO"),
            (Hits{Entry("SM5ABC", "JO89XI", 3), Entry("DL/SM5X", "JO50AA", 2), Entry("JO1ABC", "PM95AA", 1),
                  Entry("SM5XYZ", "JO89AA", 0x80)}));
  EXPECT_TRUE(FindDatabaseEntries("").empty());
  EXPECT_TRUE(FindDatabaseEntries("QQQ").empty());
  CallLocDatabase[1].chars[0] = ';';  // deleted with Ctrl-X
  EXPECT_EQ(FindDatabaseEntries("SM5").size(), 1u);
  ReleaseDatabase();
  EXPECT_TRUE(FindDatabaseEntries("SM5").empty());
}

TEST_F(SearchDatabaseTest, TheHitsAreListedWithTheirBandsAndEscPutsTheScreenBack) {
  LoadEntries({Entry("SM5ABC", "JO89XI", 3), Entry("sm5xyz", "jo89aa", 0x84)});
  std::string before = harness::ScreenDump();
  Search("sm5");
  EXPECT_NE(Title().find(" 2 RECORDS FOUND "), std::string::npos);
  EXPECT_EQ(ListRow(1), "   1 SM5ABC  JO89XI \x1A 11000000  ");
  EXPECT_EQ(ListRow(2), "   2 SM5XYZ  JO89AA \x1A 00100001  ");
  EXPECT_EQ(ListRow(3), std::string(32, ' '));
  EXPECT_EQ(harness::AttributeAt(46, 3), 0x1F);  // white on blue
  Close();
  EXPECT_EQ(cursorRestored, 1);
  EXPECT_EQ(harness::ScreenDump(), before);
  EXPECT_EQ(platform::GetTextState().attribute, 0x2F) << "the log window's colours";
}

TEST_F(SearchDatabaseTest, TwentyThreeHitsScrollByOneLineAndTwentyTwoDoNotScroll) {
  std::vector<std::string> entries;
  for (int i = 1; i <= 23; ++i) entries.push_back(Entry("G" + std::to_string(i) + "AA", "IO91WM", 2));
  LoadEntries(entries);
  Search("G");
  EXPECT_EQ(ListRow(1).substr(0, 11), "   1 G1AA  ");
  machine.Press(keys::Down, 3);
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_EQ(ListRow(1).substr(0, 11), "   2 G2AA  ");
  EXPECT_EQ(ListRow(22).substr(0, 11), "  23 G23AA ");
  machine.Press(keys::PgUp, 3);
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_EQ(ListRow(1).substr(0, 11), "   1 G1AA  ");
  Close();

  CallLocDatabase[23].chars[0] = ';';
  Search("G");
  EXPECT_NE(Title().find(" 22 RECORDS FOUND "), std::string::npos);
  machine.Press(keys::Down);
  machine.Press(keys::PgDn);
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_EQ(ListRow(1).substr(0, 11), "   1 G1AA  ");
  Close();
}

TEST_F(SearchDatabaseTest, AHundredAndFiftyHitsGiveTheNoticeInstead) {
  std::vector<std::string> entries;
  for (int i = 1; i <= 150; ++i) entries.push_back(Entry("PA" + std::to_string(i) + "X", "JO22AA", 2));
  LoadEntries(entries);
  EXPECT_EQ(FindDatabaseEntries("PA").size(), 150u);
  Search("pa");
  EXPECT_EQ(harness::ScreenBytes(51, 3, 25), " Over 150 hits!          ");
  EXPECT_EQ(harness::ScreenBytes(51, 4, 25), " Your search should be   ");
  EXPECT_EQ(harness::ScreenBytes(51, 5, 25), " more precise...         ");
  EXPECT_TRUE(platform::Video().Cursor().Hidden());
  machine.Press(keys::F(1));  // any key, an extended one read whole
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_FALSE(platform::KeyPressed());
  EXPECT_EQ(screen::OpenWindowCount(), 0);
}

TEST_F(SearchDatabaseTest, AnEmptyTextListsNothingUnderTheTitleZero) {
  LoadEntries({Entry("SM5ABC", "JO89XI", 3)});
  Search("");
  EXPECT_NE(Title().find(" 0 RECORDS FOUND "), std::string::npos);
  EXPECT_EQ(ListRow(1), std::string(32, ' '));
  Close();
}

}  // namespace
}  // namespace refdata::testing
