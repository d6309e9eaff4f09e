// Element and gap lengths as the key line shows them, in keyer ticks, at
// several speeds and ratios; the timing values themselves; the speed keys.
#include <string>
#include <vector>

#include "harness/screen_capture.h"
#include "keyer/adjust_keyer.h"
#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "keyer/send_buffer.h"
#include "keyer/timing.h"
#include "platform/key_codes.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"

namespace keyer::testing {
namespace {

namespace scan = platform::scan;

struct TimingCase {
  std::string name;
  uint8_t speed;
  uint16_t dashWeight;
  double ratio;
  uint8_t accel;
  std::string text;
  std::vector<Stretch> expected;  // from the first key-down on
};

Stretch On(uint64_t ticks) { return {true, ticks}; }
Stretch Off(uint64_t ticks) { return {false, ticks}; }

class ElementTimingTest : public KeyerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ElementTimingTest, TheKeyLineHoldsEachElementAndGapItsTicks) {
  const TimingCase& c = GetParam();
  CwSpeed = c.speed;
  DashWeight = c.dashWeight;
  DotSpaceRatio = c.ratio;
  CwAccel = c.accel;
  SetSpeed(c.speed, KeyboardFlush::No);
  QueueText(c.text);
  ASSERT_TRUE(SendAll());
  EXPECT_EQ(ComKey(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, ElementTimingTest,
    ::testing::Values(
        TimingCase{"E_then_E", 22, 600, 1.0, 0, "EE", {On(9), Off(30), On(9)}},
        TimingCase{"word_space", 22, 600, 1.0, 0, "E E", {On(9), Off(38), On(9)}},
        TimingCase{"two_spaces", 22, 600, 1.0, 0, "E  E", {On(9), Off(46), On(9)}},
        TimingCase{"A_at_22", 22, 600, 1.0, 0, "A", {On(9), Off(8), On(27)}},
        TimingCase{"A_at_10", 10, 600, 1.0, 0, "A", {On(20), Off(16), On(60)}},
        TimingCase{"A_at_30", 30, 600, 1.0, 0, "A", {On(6), Off(7), On(20)}},
        TimingCase{"A_at_44", 44, 600, 1.0, 0, "A", {On(4), Off(5), On(13)}},
        TimingCase{"gap_rounded_up_at_40", 40, 600, 1.0, 0, "I", {On(5), Off(6), On(5)}},
        TimingCase{"ratio_0_6", 22, 600, 0.6, 0, "I", {On(9), Off(6), On(9)}},
        TimingCase{"ratio_1_5", 22, 600, 1.5, 0, "I", {On(9), Off(12), On(9)}},
        TimingCase{"weight_400", 22, 400, 1.0, 0, "TT", {On(18), Off(21), On(18)}},
        TimingCase{"weight_1200", 22, 1200, 1.0, 0, "TT", {On(54), Off(57), On(54)}},
        TimingCase{"question_mark_has_six_elements",
                   22, 600, 1.0, 0, "?",
                   {On(9), Off(8), On(9), Off(8), On(27), Off(8), On(27), Off(8), On(9), Off(8), On(9)}},
        TimingCase{"equals_is_dash_dash_dot_dot_dash_dash",
                   22, 600, 1.0, 0, "=",
                   {On(27), Off(8), On(27), Off(8), On(9), Off(8), On(9), Off(8), On(27), Off(8), On(27)}},
        TimingCase{"a_dropped_character_costs_one_tick", 22, 600, 1.0, 0, "E.E", {On(9), Off(31), On(9)}},
        TimingCase{"an_unknown_macro_costs_one_tick", 22, 600, 1.0, 0, "E%9E", {On(9), Off(31), On(9)}},
        // "+" keys at 22 + 22 = 44 until "-", which costs its own tick.
        TimingCase{"acceleration", 22, 600, 1.0, 22, "+E-E", {On(4), Off(13 + 3 + 1), On(9)}},
        TimingCase{"plus_without_minus_stays_fast", 22, 600, 1.0, 22, "+EE", {On(4), Off(16), On(4)}},
        // The sum is taken modulo 256: 200 + 56 is no speed, the timing stays.
        TimingCase{"speed_plus_accel_of_256_keeps_the_timing", 200, 600, 1.0, 56, "E+E", {On(1), Off(3 + 3 + 1), On(1)}}),
    [](const auto& testCase) { return testCase.param.name; });

struct TimingValues {
  uint8_t speed;
  uint16_t dot, dash, gap;
};

TEST(SetSpeed, TheTimingTable) {
  const TimingValues table[] = {{10, 20, 60, 14}, {22, 9, 27, 6}, {30, 6, 20, 5}, {44, 4, 13, 3}, {40, 5, 15, 4}};
  for (const auto& [speed, dot, dash, gap] : table) {
    DashWeight = 600;
    DotSpaceRatio = 1.0;
    SetSpeed(speed, KeyboardFlush::No);
    EXPECT_EQ(KeyerTiming.DotTicks.load(), dot) << int{speed};
    EXPECT_EQ(KeyerTiming.DashTicks.load(), dash) << int{speed};
    EXPECT_EQ(KeyerTiming.CharGapTicks.load(), dash) << int{speed};
    EXPECT_EQ(KeyerTiming.ElementGapTicks.load(), gap) << int{speed};
  }
  SetSpeed(0, KeyboardFlush::No);
  EXPECT_EQ(KeyerTiming.DotTicks.load(), 5) << "speed 0 keeps the timing";
}

class AdjustKeyerTest : public KeyerTest {};

struct SpeedKeyCase {
  uint8_t from;
  uint8_t key;
  uint8_t to;
};

TEST_F(AdjustKeyerTest, SpeedKeys) {
  const SpeedKeyCase cases[] = {
      {22, scan::CtrlRight, 24}, {44, scan::CtrlRight, 44}, {43, scan::CtrlRight, 45}, {22, scan::CtrlLeft, 20},
      {10, scan::CtrlLeft, 10},  {36, scan::CtrlPgUp, 44},  {34, scan::CtrlPgUp, 44},  {30, scan::CtrlPgUp, 40},
      {18, scan::CtrlPgDn, 10},  {20, scan::CtrlPgDn, 10},  {30, scan::CtrlPgDn, 20},
  };
  for (const auto& [from, key, to] : cases) {
    CwSpeed = from;
    AdjustKeyer(key, false);
    EXPECT_EQ(CwSpeed.load(), to) << int{from} << " key " << int{key};
    EXPECT_EQ(KeyerTiming.DotTicks.load(), 200 / to) << "the timing follows";
  }
}

TEST_F(AdjustKeyerTest, RatioKeysStopAtTheirEnds) {
  for (int i = 0; i < 5; ++i) AdjustKeyer(scan::CtrlF4, false);
  EXPECT_NEAR(DotSpaceRatio.load(), 0.6, 1e-9);
  AdjustKeyer(scan::CtrlF4, false);
  EXPECT_NEAR(DotSpaceRatio.load(), 0.6, 1e-9) << "the sixth step down is refused";
  DotSpaceRatio = 1.0;
  for (int i = 0; i < 6; ++i) AdjustKeyer(scan::CtrlF3, false);
  EXPECT_NEAR(DotSpaceRatio.load(), 1.5, 1e-9);
  EXPECT_EQ(KeyerTiming.ElementGapTicks.load(), 10);

  DashWeight = 400;
  KeyerTiming.DashTicks = 1;
  AdjustKeyer(scan::CtrlF2, false);
  EXPECT_EQ(DashWeight.load(), 400);
  EXPECT_EQ(KeyerTiming.DashTicks.load(), 18) << "recomputed all the same";
  DashWeight = 1200;
  AdjustKeyer(scan::CtrlF1, false);
  EXPECT_EQ(DashWeight.load(), 1200);
}

TEST_F(AdjustKeyerTest, AnyKeyEndsAnAccelerationInForce) {
  CwAccel = 20;
  QueueText("+EEEEEEEEE");
  Ticks(40);
  ASSERT_EQ(KeyerTiming.DotTicks.load(), 200 / 42);
  AdjustKeyer(scan::CtrlF1 + 50, false);  // not a keyer key
  EXPECT_EQ(KeyerTiming.DotTicks.load(), 9);
}

TEST_F(AdjustKeyerTest, ShowsTheNewValueAndPutsTheCursorBack) {
  struct DisplayCase {
    uint8_t key;
    int column, row;  // on the screen
    std::string text;
    int attribute;
  };
  const DisplayCase cases[] = {
      {scan::CtrlRight, 47, 5, "24 ", 0x4F},
      {scan::CtrlF1, 35, 22, " Dot / dash ratio    :", 0x6F},
      {scan::CtrlF1, 35, 23, "          1 : 3.25", 0x6F},
      {scan::CtrlF4, 35, 24, " Dot / space ratio   :", 0x7F},
      {scan::CtrlF4, 35, 25, "          1 : 0.80", 0x7F},
  };
  for (const DisplayCase& c : cases) {
    screen::MakeLogWindowCurrent();
    platform::GotoXY(5, 3);
    AdjustKeyer(c.key, true);
    EXPECT_EQ(harness::ScreenBytes(c.column, c.row, static_cast<int>(c.text.size())), c.text);
    EXPECT_EQ(harness::AttributeAt(c.column, c.row), c.attribute) << c.text;
    EXPECT_EQ(platform::WhereX(), 5);
    EXPECT_EQ(platform::WhereY(), 3);
    EXPECT_EQ(platform::GetTextState().left, screen::LogWindowLeft - 1) << "the log window is current again";
    EXPECT_EQ(platform::TextAttr() >> 4, 2) << "on green";
  }
}

TEST_F(AdjustKeyerTest, FasterWhileSending) {
  QueueText("EEEEEEEEEEEEEEEEEEEE");
  Ticks(300);
  AdjustKeyer(scan::CtrlPgUp, false);  // 32 WPM from here on
  ASSERT_TRUE(SendAll());
  std::vector<Stretch> key = ComKey();
  ASSERT_GE(key.size(), 3u);
  EXPECT_EQ(key.front(), On(9));
  EXPECT_EQ(key.back(), On(200 / 32));
}

}  // namespace
}  // namespace keyer::testing
