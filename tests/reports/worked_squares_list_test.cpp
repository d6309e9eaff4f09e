#include "reports/worked_squares_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/keys.h"
#include "logbook/totals.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "reports_fixture.h"
#include "screen/main_layout.h"

namespace reports::testing {
namespace {

namespace keys = harness::keys;

class WorkedSquaresListTest : public ReportsTest {
 protected:
  static void Worked(const std::vector<std::string>& squares) {
    for (const std::string& square : squares) {
      ASSERT_TRUE(core::AddWorkedSquare(square)) << square;
      ++core::SquaresWorked;
    }
  }
  // The information area (columns 1..60, rows 19..25) as one text, rows
  // joined, trailing blanks of the whole removed.
  static std::string Area() {
    std::string text;
    for (int row = 19; row <= 25; ++row) text += harness::ScreenBytes(1, row, 60);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  static std::string Listed(const std::vector<std::string>& squares) {
    std::string text;
    for (const std::string& square : squares) text += square + "  ";
    return text;
  }
  static void ExpectLogWindowCurrentAgain() {
    platform::TextState state = platform::GetTextState();
    EXPECT_EQ(state.left + 1, screen::LogWindowLeft);
    EXPECT_EQ(state.top + 1, screen::LogWindowTop);
    EXPECT_EQ(state.right + 1, screen::LogWindowRight);
    EXPECT_EQ(state.bottom + 1, screen::LogWindowBottom);
    EXPECT_EQ(state.attribute, 0x2F);  // white on green
  }
};

TEST_F(WorkedSquaresListTest, NoSquareShowsOnlyTheCountOnBlue) {
  ShowWorkedSquares();
  EXPECT_EQ(Area(), "<0>");
  EXPECT_EQ(harness::AttributeAt(1, 19), 0x1F);
  EXPECT_EQ(harness::AttributeAt(60, 25), 0x1F);
  EXPECT_EQ(harness::AttributeAt(61, 19), 0x07);  // the area ends at column 60
  ExpectLogWindowCurrentAgain();
}

TEST_F(WorkedSquaresListTest, SquaresAreListedInKeyOrderThenTheirNumber) {
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"JO50", "JO41", "IO91"}, {"IO91", "JO41", "JO50"}},
      // The second letter weighs a tenth of the first: JR10 is 700 above KA10.
      {{"JR10", "KA10"}, {"KA10", "JR10"}},
      {{"JN79", "JN75", "JO62", "JN18", "KN09", "IO91", "JO02"},
       {"IO91", "JN18", "JN75", "JN79", "JO02", "JO62", "KN09"}},
  };
  for (const auto& [worked, listed] : cases) {
    core::ClearTotals();
    Worked(worked);
    ShowWorkedSquares();
    EXPECT_EQ(Area(), Listed(listed) + "<" + std::to_string(worked.size()) + ">");
  }
}

TEST_F(WorkedSquaresListTest, SixtySquaresPauseOnceBeforeThe58thOfTheTable) {
  // Sixty squares worked in descending order, so the 58th of the table is
  // the third of the sorted list.
  std::vector<std::string> worked;
  for (int i = 59; i >= 0; --i)
    worked.push_back("JO" + std::string(1, static_cast<char>('0' + i / 10)) + std::to_string(i % 10));
  Worked(worked);
  std::vector<std::string> sorted(worked.rbegin(), worked.rend());  // JO00 .. JO59
  ASSERT_EQ(worked[57], "JO02");

  machine.Run([] { ShowWorkedSquares(); });
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_FALSE(machine.Ended());
  EXPECT_EQ(Area(), "JO00  JO01   >>>");

  machine.Press(keys::F(1));  // an extended key, read whole
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(Area(), Listed({sorted.begin() + 2, sorted.end()}) + "<60>");
  EXPECT_FALSE(platform::KeyPressed());
  ExpectLogWindowCurrentAgain();
}

TEST_F(WorkedSquaresListTest, AFullTableOf150PausesBeforePositions58And116) {
  std::vector<std::string> worked;
  for (char field : {'A', 'B'}) {
    for (int i = 0; i < 75; ++i)
      worked.push_back(std::string("J") + field + std::to_string(i / 10) + std::to_string(i % 10));
  }
  Worked(worked);  // already in key order: JA00 .. JA74, JB00 .. JB74
  ASSERT_EQ(core::SquaresWorked, 150);

  machine.Run([] { ShowWorkedSquares(); });
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_EQ(Area(), Listed({worked.begin(), worked.begin() + 57}) + " >>>");
  machine.Type("x");
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_EQ(Area(), Listed({worked.begin() + 57, worked.begin() + 115}) + " >>>");
  machine.Press(keys::Enter);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(Area(), Listed({worked.begin() + 115, worked.end()}) + "<150>");
}

}  // namespace
}  // namespace reports::testing
