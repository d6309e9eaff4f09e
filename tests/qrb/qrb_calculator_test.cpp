/*
 * Drives the distance calculator as an operator would: the fixture runs QrbCalculator on a
 * simulated machine, types locators and keys, and reads the results back from the screen cells.
 * StartCalculator comes first, because it saves the screen that the closing tests compare with;
 * Enter submits a locator, and Close ends the run. The tests read results after waiting until the
 * calculator polls for input again, so the screen is no longer changing under them.
 */
#include "qrb/qrb_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "locator/geometry.h"
#include "logbook/contest_header.h"
#include "platform/text_output.h"
#include "platform/video_memory.h"
#include "screen/window_stack.h"

namespace qrb {
namespace {

using harness::ScreenBytes;
using harness::ScreenDump;
namespace keys = harness::keys;

// The window spans columns 48..77, rows 2..8: interior line n is screen
// row n + 2, interior column 17 is screen column 65.
constexpr int ValueColumn = 65;
// A count longer than the text brings the blanks behind it into the comparison, so remains of a
// longer value show up.
std::string Value(int line, int count) { return ScreenBytes(ValueColumn, line + 2, count); }

class QrbCalculatorTest : public ::testing::Test {
 protected:
  QrbCalculatorTest() {
    screen::InitWindowStack();
    core::OwnLocator = "JO59JX";
    // The longitude is filled in first, then the latitude.
    locator::LocatorToPosition("JO59JX", locator::OwnLongitude, locator::OwnLatitude);
  }

  void StartCalculator() {
    platform::TextBackground(2);
    platform::TextColor(15);
    before = ScreenDump();
    machine.Run([this] {
      QrbCalculator();
      // Written after QrbCalculator has returned, so it means something only once Close has waited
      // for the end.
      attributeAfter = platform::TextAttr();
    });
    ASSERT_TRUE(machine.WaitPolling());
  }
  // Types text and a key; the calculator then waits again, for a key of
  // the field or (after a result) without reading one.
  void Enter(std::string_view text) {
    machine.Type(text);
    machine.Press(keys::Enter);
    ASSERT_TRUE(machine.WaitPolling());
  }
  void Close() {
    machine.Press(keys::Esc);
    ASSERT_TRUE(machine.WaitEnded());
  }

  harness::TestMachine machine;
  std::string before;
  uint8_t attributeAfter = 0;
};

TEST_F(QrbCalculatorTest, ShowsTheDistanceAzimuthAndPosition) {
  StartCalculator();
  Enter("io59jx");
  EXPECT_SCREEN("qrb_calculator");
  EXPECT_EQ(Value(2, 8), "1109    ");
  EXPECT_EQ(Value(3, 7), "279\xF8   ") << "whole degrees";
  EXPECT_EQ(Value(4, 9), "60.0\xF8 N  ");
  EXPECT_EQ(Value(5, 8), "9.2\xF8 W  ");
  EXPECT_NEAR(locator::LastAzimuth, 278.68, 0.01);
  Close();
}

struct HemisphereCase {
  std::string locator;
  std::string latitude, longitude;
};

TEST_F(QrbCalculatorTest, SouthAndWestShowAsPositiveNumbers) {
  // The cases share one run, so each result overwrites the one before. After "174.7\xF8 E" the six
  // characters of "9.2\xF8 W" need the two blanks behind them to wipe the old blank and E.
  const std::vector<HemisphereCase> cases = {
      {"RE78IR", "41.3\xF8 S  ", "174.7\xF8 E  "},
      {"IO59JX", "60.0\xF8 N  ", "9.2\xF8 W  "},
      {"FF44AA", "36.0\xF8 S  ", "72.0\xF8 W  "},
      {"JO59JXA", "60.0\xF8 N  ", "10.8\xF8 E  "},  // the seventh character does not count
  };
  StartCalculator();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locator);
    Enter(c.locator);
    EXPECT_EQ(Value(4, static_cast<int>(c.latitude.size())), c.latitude);
    EXPECT_EQ(Value(5, static_cast<int>(c.longitude.size())), c.longitude);
  }
  Close();
}

TEST_F(QrbCalculatorTest, TheOwnLocatorIsZeroKilometresAndBlanksWipeLongerValues) {
  StartCalculator();
  Enter("RE78IR");
  // npos means that all five cells hold digits, which leaves four digits for the following "0" to
  // wipe.
  EXPECT_EQ(Value(2, 5).find_first_not_of("0123456789"), std::string::npos) << "five digits: " << Value(2, 5);
  Enter("JO59JX");
  EXPECT_EQ(Value(2, 8), "0       ");
  Close();
}

TEST_F(QrbCalculatorTest, AMalformedLocatorIsEditedFurther) {
  StartCalculator();
  Enter("JO59");
  EXPECT_EQ(Value(1, 7), "JO59   ") << "the field keeps what was typed";
  EXPECT_EQ(Value(2, 4), "    ") << "no result";
  EXPECT_EQ(platform::Video().CursorRow() + 1, 3) << "still in the field";
  // Four steps to the right pass over JO59; JX then completes JO59JX, the own locator, hence 0 km.
  machine.Press(keys::Right);
  machine.Press(keys::Right);
  machine.Press(keys::Right);
  machine.Press(keys::Right);
  Enter("JX");
  EXPECT_EQ(Value(2, 8), "0       ");
  Close();
}

TEST_F(QrbCalculatorTest, TheKeyAfterAResultStartsTheNextLocator) {
  StartCalculator();
  Enter("IO59JX");
  machine.Type("j");
  ASSERT_TRUE(machine.WaitPolling());
  EXPECT_EQ(Value(1, 7), "J      ") << "the field was emptied and the key went into it";
  EXPECT_EQ(Value(2, 8), "1109    ") << "the last result stays until the next one";
  // With the J already in the field this makes JO60AA.
  Enter("O60AA");
  EXPECT_EQ(Value(2, 8), "1111    ");
  Close();
}

TEST_F(QrbCalculatorTest, EscClosesTheWindowAndTheBackgroundIsGreen) {
  StartCalculator();
  Enter("IO59JX");
  Close();
  EXPECT_EQ(ScreenDump(), before);
  EXPECT_EQ(attributeAfter >> 4, 2);
  EXPECT_EQ(screen::OpenWindowCount(), 0);
}

TEST_F(QrbCalculatorTest, EscWhileTypingClosesAtOnce) {
  StartCalculator();
  machine.Type("JO5");
  Close();
  EXPECT_EQ(ScreenDump(), before);
}

}  // namespace
}  // namespace qrb
