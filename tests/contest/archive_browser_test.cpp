#include "contest/archive_browser.h"

#include <string>
#include <vector>

#include "contest_fixture.h"

namespace contest::testing {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;
namespace keys = harness::keys;

// Start-up's list: columns 5..73 from row 3, so interior column c is screen
// column c + 5 and interior row r is screen row r + 3.
constexpr int Left = 5, Top = 3;
std::string Interior(int column, int row, int count) { return ScreenBytes(column + Left, row + Top, count); }

class ArchiveBrowserTest : public ContestTest {
 protected:
  void Contests(int count) {
    for (int i = 1; i <= count; ++i) machine.WriteFile("C" + std::to_string(100 + i) + ".PAR", "");
  }
  void StartList() {
    Start([this] { belowWindow = ShowArchive(Left, Top, 73, "*.PAR", 0x0B, 0x0A); });
  }
  // The free-space line in the frame colour plus 2 (light red).
  static void ExpectFreeSpaceOn(int row) {
    std::string line = Interior(2, row, 16);
    std::string number = line.substr(0, 8);
    std::size_t firstDigit = number.find_first_not_of(' ');
    EXPECT_TRUE(firstDigit != std::string::npos &&
                number.find_first_not_of("0123456789", firstDigit) == std::string::npos && line.substr(8) == " kB free")
        << "\"" << line << "\"";
    EXPECT_EQ(AttributeAt(Left + 2, Top + row), 0x0C);
  }
  static int WindowBottomRow() {
    for (int row = Top + 1; row <= 25; ++row) {
      if (ScreenBytes(Left, row, 1) == "\xC8") return row;
    }
    return 0;
  }

  int belowWindow = 0;
};

TEST_F(ArchiveBrowserTest, NoContestLeavesOnlyTheFreeSpace) {
  machine.WriteFile("TEST.144", "");
  StartList();
  Finish();
  EXPECT_EQ(belowWindow, Top + 3);
  EXPECT_EQ(WindowBottomRow(), Top + 2);
  ExpectFreeSpaceOn(1);
  EXPECT_NE(harness::ScreenLine(Top).find(" ARCHIVED CONTEST FILES "), std::string::npos);
}

TEST_F(ArchiveBrowserTest, SevenContestsFillTwoRowsOfFive) {
  Contests(7);
  machine.WriteFile("C101.144", "");
  machine.WriteFile("NOTES.TXT", "");
  StartList();
  Finish();
  EXPECT_EQ(belowWindow, Top + 5);
  EXPECT_EQ(WindowBottomRow(), Top + 4);
  const int columns[5] = {3, 17, 31, 45, 59};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Interior(columns[i], 1, 5), "C" + std::to_string(101 + i) + " ");
  EXPECT_EQ(Interior(3, 2, 5), "C106 ");
  EXPECT_EQ(Interior(17, 2, 5), "C107 ");
  EXPECT_EQ(Interior(31, 2, 4), "    ");
  EXPECT_EQ(AttributeAt(Left + 3, Top + 1), 0x0E) << "names in yellow";
  ExpectFreeSpaceOn(3);
}

TEST_F(ArchiveBrowserTest, FiftyFiveNamesUseTheTallestWindow) {
  Contests(55);
  StartList();
  Finish();
  EXPECT_EQ(belowWindow, Top + 14);
  EXPECT_EQ(Interior(59, 11, 4), "C155");
  ExpectFreeSpaceOn(12);
}

TEST_F(ArchiveBrowserTest, MoreThanSixtyNamesArePagedAfterAKey) {
  Contests(62);
  StartList();
  EXPECT_FALSE(machine.Ended()) << "waits for a key after the first 60";
  EXPECT_EQ(Interior(3, 12, 4), "C156");
  EXPECT_EQ(Interior(59, 12, 4), "C160");
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(Interior(3, 1, 5), "C161 ");
  EXPECT_EQ(Interior(17, 1, 5), "C162 ");
  EXPECT_EQ(Interior(3, 2, 4), "    ") << "the first page was cleared";
  ExpectFreeSpaceOn(12);
  EXPECT_EQ(belowWindow, Top + 14);
}

TEST_F(ArchiveBrowserTest, SixtyNamesNeedNoKey) {
  Contests(60);
  StartList();
  Finish();
  EXPECT_EQ(Interior(3, 1, 4), "C101");
  EXPECT_EQ(Interior(59, 11, 4), "C155");
}

}  // namespace
}  // namespace contest::testing
