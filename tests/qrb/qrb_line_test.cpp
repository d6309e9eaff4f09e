/*
 * Checks the distance and azimuth bar on the bottom screen row. ShowFor puts a locator into the
 * current record, runs ShowQrbLine with the log window current, waits for it to end and keeps the
 * text state it left behind. The tests then compare the bar's cells, the window and cursor handed
 * back, and the partner's position.
 */
#include "qrb/qrb_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/qso_record.h"
#include "platform/text_output.h"
#include "platform/video_memory.h"
#include "screen/main_layout.h"
#include "screen/window_stack.h"

namespace qrb {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;

// Differs from the bar's 0x6F, so a bar drawn too wide shows in column 1 or 36.
constexpr uint8_t Untouched = 0x1C;

// The entry line's locator field holds a locator and the cursor stands
// behind it, as when the locator field editor calls the line.
class QrbLineTest : public ::testing::Test {
 protected:
  QrbLineTest() {
    screen::InitWindowStack();
    core::AllocateLog();
    locator::LocatorToPosition("JO59JX", locator::OwnLongitude, locator::OwnLatitude);
    // Write counts from 0: row 24 here is row 25 for ScreenBytes and AttributeAt.
    for (int c = 0; c < platform::ScreenColumns; ++c)
      platform::Video().Write(c, 24, platform::MakeCell('x', Untouched));
  }

  void ShowFor(const std::string& loc) {
    core::Record(core::CurrentIndex).Loc = loc;
    // Set before each run, so finding it false afterwards proves that the line cleared it, on an
    // error too.
    LocatorTyped = true;
    machine.Run([this] {
      screen::MakeLogWindowCurrent();
      platform::GotoXY(47, 3);
      ShowQrbLine();
      after = platform::GetTextState();
    });
    ASSERT_TRUE(machine.WaitEnded());
  }

  harness::TestMachine machine;
  platform::TextState after;
};

struct LineCase {
  std::string loc;
  std::string text;
};

TEST_F(QrbLineTest, ShowsDistanceAndAzimuthOrTheError) {
  const std::vector<LineCase> cases = {
      {"JO60AA", " QRB = 1111 km     AZIM = 175.4\xF8"},
      {"IO59JX", " QRB = 1109 km     AZIM = 278.7\xF8"},
      {"JO59JX", " QRB = 0 km     AZIM =   0.0\xF8"},
      {"JO6!AA", " ERROR IN LOC"},
      {"JS60AA", " ERROR IN LOC"},
      {"jo60aa", " ERROR IN LOC"},
      {core::InvalidLocatorMark, " ERROR IN LOC"},  // a contact marked invalid
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loc);
    ShowFor(c.loc);
    std::string bar = c.text;
    // The bar is 34 cells wide whatever it says: the 13 characters of the error text are followed
    // by 21 blanks.
    bar.resize(34, ' ');
    EXPECT_EQ(ScreenBytes(2, 25, 34), bar);
    for (int column = 2; column <= 35; ++column) EXPECT_EQ(AttributeAt(column, 25), 0x6F) << "column " << column;
    EXPECT_EQ(AttributeAt(1, 25), Untouched);
    EXPECT_EQ(AttributeAt(36, 25), Untouched);
    EXPECT_FALSE(LocatorTyped);
  }
}

TEST_F(QrbLineTest, LeavesTheLogWindowCurrentWithTheCursorBack) {
  ShowFor("JO60AA");
  // The layout constants count from 1, the text state's window edges from 0.
  EXPECT_EQ(after.left, screen::LogWindowLeft - 1);
  EXPECT_EQ(after.top, screen::LogWindowTop - 1);
  EXPECT_EQ(after.right, screen::LogWindowRight - 1);
  EXPECT_EQ(after.bottom, screen::LogWindowBottom - 1);
  EXPECT_EQ(after.cursorColumn, 47);
  EXPECT_EQ(after.cursorRow, 3);
  EXPECT_EQ(after.attribute, 0x2F) << "white on green";
}

TEST_F(QrbLineTest, ConvertsThePartnerPosition) {
  ShowFor("RE78IR");
  // The position is the centre of the subsquare, with south negative: E, 8 and R give -50 + 8 +
  // 0.708, and half a subsquare of 0.021 makes -41.27.
  EXPECT_NEAR(locator::PartnerLatitude, -41.27, 0.01);
  EXPECT_NEAR(locator::PartnerLongitude, 174.71, 0.01);
}

}  // namespace
}  // namespace qrb
