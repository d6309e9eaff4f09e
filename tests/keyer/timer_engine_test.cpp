// The timer engine: the 11-tick cycle, the vectors, the lead-in, PTT in CW
// and SSB, the CQ loop, and the clock and TX/RX letter on the screen.
#include "keyer/timer_engine.h"

#include <atomic>

#include "harness/screen_capture.h"
#include "keyer/clock_display.h"
#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/macros.h"
#include "keyer/messages.h"
#include "keyer/send_buffer.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/clock.h"
#include "platform/interrupts.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/timer.h"
#include "platform/video_memory.h"

namespace keyer::testing {
namespace {

namespace scan = platform::scan;

constexpr uint8_t Dtr = 0x01;
constexpr uint8_t Rts = 0x02;

std::atomic<int> keyerTicksSeen{0};
void CountKeyerTick() { ++keyerTicksSeen; }

class TimerEngineTest : public KeyerTest {};

TEST_F(TimerEngineTest, ElevenFastTicksMakeTenKeyerTicksAndOneSlowTick) {
  keyerTicksSeen = 0;
  platform::SetVector(KeyerVector.load(), CountKeyerTick);
  core::ActiveTimeTicks = 0;
  uint64_t acknowledgedBefore = platform::EndOfInterruptCount();
  Ticks(1100);
  EXPECT_EQ(keyerTicksSeen.load(), 1000);
  EXPECT_EQ(core::ActiveTimeTicks.load(), 100);
  EXPECT_EQ(platform::EndOfInterruptCount() - acknowledgedBefore, 1100u) << "one acknowledgement per tick";
  EXPECT_TRUE(TimerActive.load()) << "raised at the end of every fast tick";
  ActivityCounting = false;
  Ticks(110);
  EXPECT_EQ(core::ActiveTimeTicks.load(), 100) << "the screen saver stops the active time";
}

TEST_F(TimerEngineTest, RemovingTheTimerPutsBackTheVectorsAndTheSlowRate) {
  EXPECT_EQ(platform::TimerDivisor(), 5957u);
  EXPECT_EQ(platform::GetVector(platform::TimerVector), FastTick);
  EXPECT_EQ(platform::GetVector(platform::UserTickVector), SlowTick);
  EXPECT_EQ(platform::GetVector(KeyerVector.load()), KeyerTick);
  RemoveKeyerTimer();
  EXPECT_EQ(platform::GetVector(platform::TimerVector), platform::BiosTimerHandler);
  EXPECT_EQ(platform::GetVector(platform::UserTickVector), platform::BiosUserTickHandler);
  EXPECT_EQ(platform::GetVector(KeyerVector.load()), nullptr);
  EXPECT_EQ(platform::TimerDivisor(), 65535u);
  RemoveKeyerTimer();  // a second time changes nothing
  EXPECT_EQ(platform::GetVector(platform::TimerVector), platform::BiosTimerHandler);
}

TEST(FindFreeVector, TakesTheHighestEmptyVectorFromFFhDownTo5Ah) {
  harness::TestMachine machine;
  EXPECT_EQ(FindFreeVector(), 0xFF);
  for (int v = 0xF0; v <= 0xFF; ++v) platform::SetVector(static_cast<uint8_t>(v), CountKeyerTick);
  EXPECT_EQ(FindFreeVector(), 0xEF);
  for (int v = 0x5A; v <= 0xFF; ++v) platform::SetVector(static_cast<uint8_t>(v), CountKeyerTick);
  EXPECT_EQ(FindFreeVector(), 0xFD) << "none free: FDh all the same";
  platform::SetVector(0x59, nullptr);
  EXPECT_EQ(FindFreeVector(), 0xFD) << "59h is below the range";
}

TEST_F(TimerEngineTest, ATakenVectorIsSavedAndPutBack) {
  RemoveKeyerTimer();
  platform::SetVector(KeyerVector.load(), CountKeyerTick);
  InstallKeyerTimer();
  EXPECT_EQ(platform::GetVector(KeyerVector.load()), KeyerTick);
  RemoveKeyerTimer();
  EXPECT_EQ(platform::GetVector(KeyerVector.load()), CountKeyerTick);
}

TEST_F(TimerEngineTest, PttComesAtTheNextKeyerTickAndTheFirstElementAfterTheNextSlowTick) {
  SetCwMessage(2, "E");
  Ticks(3);  // somewhere inside the cycle
  SendMessage(scan::F1 + 1);
  ASSERT_TRUE(SendAll());
  std::vector<LineChange> changes = Changes(traces.Com1());
  ASSERT_GE(changes.size(), 4u);
  EXPECT_EQ(changes[0].tick, 4u) << "PTT on at the first keyer tick";
  EXPECT_EQ(changes[0].value, Rts);
  EXPECT_EQ(changes[1].tick, 12u) << "the key waits for slow tick 11";
  EXPECT_EQ(changes[1].value, Rts | Dtr);
  EXPECT_EQ(changes[2].value, Rts) << "key up, PTT still on";
  // "E " is a dot, a character gap and one word space; PTT drops at the next
  // keyer tick once the buffer is empty.
  EXPECT_EQ(changes[3].value, 0);
  EXPECT_EQ(KeyerTicksUpTo(changes[3].tick) - KeyerTicksUpTo(changes[2].tick), 28u + 1 + 7 + 1 + 1);
}

TEST_F(TimerEngineTest, CharactersWithoutAPatternGoOneAKeyerTickWithPttOn) {
  Ticks(10);  // the next tick is slow tick 11
  QueueText(".,\x82:");
  Ticks(1);
  ASSERT_EQ(SendWaitTicks.load(), 1);
  Ticks(4);
  EXPECT_TRUE(SendBufferEmpty()) << "four characters in ticks 12..15";
  Ticks(1);
  std::vector<LineChange> changes = Changes(traces.Com1());
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].value, Rts);
  EXPECT_EQ(changes[0].tick, 12u);
  EXPECT_EQ(changes[1].value, 0) << "nothing keyed, PTT off at the tick after the last";
  EXPECT_EQ(changes[1].tick, 16u);
}

TEST_F(TimerEngineTest, LowerCaseLettersAreKeyedLikeUpperCase) {
  QueueText("test");
  ASSERT_TRUE(SendAll());
  EXPECT_EQ(KeyedText(), "TEST");
}

TEST_F(TimerEngineTest, SsbPttFollowsCapsLockOnlyOnceItWasSeenOff) {
  core::OperatingMode = 1;
  PublishEntryLine();
  platform::ReportCapsLock(true);  // on at start: never keys
  Ticks(22);
  EXPECT_EQ(PttState.load(), 0);
  EXPECT_TRUE(Changes(traces.Com1()).empty());

  platform::ReportCapsLock(false);
  platform::ReportCapsLock(true);
  Ticks(11);
  EXPECT_EQ(PttState.load(), 1);
  std::vector<LineChange> changes = Changes(traces.Com1());
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].value, Rts) << "PTT within one slow tick";
  EXPECT_EQ(changes[0].tick, 33u);

  // "#" takes PTT over: Caps Lock is ignored from then on.
  TogglePtt();
  Ticks(11);
  EXPECT_EQ(PttState.load(), 0);
  EXPECT_EQ(Changes(traces.Com1()).back().value, 0);
  TogglePtt();
  Ticks(11);
  EXPECT_EQ(Changes(traces.Com1()).back().value, Rts);
}

TEST_F(TimerEngineTest, SsbKeysQueuedTextWithoutPtt) {
  core::OperatingMode = 1;
  PublishEntryLine();
  QueueText("E");
  ASSERT_TRUE(SendAll());
  for (const LineChange& change : Changes(traces.Com1())) EXPECT_EQ(change.value & Rts, 0);
  EXPECT_EQ(KeyedText(), "E");
}

TEST_F(TimerEngineTest, TheTxLetterShowsTransmitAtTheNextClockRefresh) {
  platform::Video().Write(3, 17, platform::MakeCell('?', 0x1E));
  Ticks(66);  // six slow ticks: the clock and the letter are drawn
  EXPECT_EQ(harness::ScreenBytes(4, 18, 1), "R");
  EXPECT_EQ(harness::AttributeAt(4, 18), 0x1E) << "the attribute stays";
  QueueText("TTTTTTTTTT");
  Ticks(66);
  EXPECT_EQ(harness::ScreenBytes(4, 18, 1), "T");
  TxIndicatorHold = true;
  AbortSend();
  Ticks(66);
  EXPECT_EQ(harness::ScreenBytes(4, 18, 1), "T") << "held while the help pages cover it";
  TxIndicatorHold = false;
  Ticks(66);
  EXPECT_EQ(harness::ScreenBytes(4, 18, 1), "R");
}

TEST_F(TimerEngineTest, TheClockChangesOnTheFirstTickOfEachSecondKeepingItsColours) {
  for (int column = 70; column < 78; ++column) platform::Video().Write(column, 0, platform::MakeCell(' ', 0x3F));
  // The machine starts at 12:00:00.000 UTC: the first tick draws it.
  Ticks(1);
  EXPECT_EQ(harness::ScreenBytes(71, 1, 8), "12:00:00");
  EXPECT_EQ(harness::AttributeAt(71, 1), 0x3F);
  EXPECT_EQ(harness::AttributeAt(78, 1), 0x3F);
  // Tick 201 runs 200 periods later, 0.9985 s: still the first second;
  // tick 202 is the first of the next one.
  Ticks(200);
  EXPECT_EQ(harness::ScreenBytes(71, 1, 8), "12:00:00");
  Ticks(1);
  EXPECT_EQ(harness::ScreenBytes(71, 1, 8), "12:00:01");
  // A correction of the clock shows at the next tick.
  ASSERT_TRUE(platform::SetProgramTime(23, 59, 59, 99));
  Ticks(1);
  EXPECT_EQ(harness::ScreenBytes(71, 1, 8), "23:59:59");
  Ticks(3);
  EXPECT_EQ(harness::ScreenBytes(71, 1, 8), "00:00:00") << "midnight, never 24:00";
}

TEST(ClockText, ShowsTheProgramsClock) {
  constexpr int64_t Second = 1'000'000'000;
  const int64_t midnight = platform::UtcNanosecondsOf({2026, 12, 22, 0, 0, 0, 0});
  const std::pair<int64_t, const char*> cases[] = {
      {midnight, "00:00:00"},
      {midnight + (7 * 3600 + 5 * 60 + 3) * Second, "07:05:03"},
      {midnight + 86'400 * Second - 1, "23:59:59"},  // the last nanosecond of the day
      {midnight + 3599 * Second + Second / 2, "00:59:59"},
  };
  for (const auto& [utc, shown] : cases) EXPECT_EQ(ClockTextOf(utc).Str(), shown) << utc;
}

TEST_F(TimerEngineTest, TheCqLoopRepeatsF1AfterItsDelayPlusOneSlowTicks) {
  SetCwMessage(1, "E");
  CqLoopOn = true;
  CqLoopDelay = 54;
  CqLoopPaused = true;
  SendMessage(scan::F1);
  EXPECT_FALSE(CqLoopPaused.load()) << "F1 resumes the loop";
  EXPECT_EQ(CqLoopCounter.load(), 49);

  // Run until the marker is keyed (the buffer empties), then count slow ticks
  // until the CQ comes again.
  core::ActiveTimeTicks = 0;
  uint64_t guard = 0;
  while (!SendBufferEmpty() && ++guard < 5000) Ticks(1);
  int32_t markerKeyed = core::ActiveTimeTicks.load();
  EXPECT_EQ(CqLoopCounter.load(), 0);
  while (SendBufferEmpty() && ++guard < 5000) Ticks(1);
  EXPECT_EQ(core::ActiveTimeTicks.load() - markerKeyed, 55);
  EXPECT_EQ(SendBufferText(), std::string("E") + EndOfCqMarker);

  // Esc holds the loop until F1.
  AbortSend();
  Ticks(11 * 200);
  EXPECT_TRUE(SendBufferEmpty());
  EXPECT_EQ(CqLoopCounter.load(), 0);
  SendMessage(scan::F1);
  EXPECT_FALSE(SendBufferEmpty());
}

TEST_F(TimerEngineTest, WithTheLoopOffTheCounterNeverGrows) {
  SetCwMessage(1, "E");
  CqLoopOn = false;
  CqLoopDelay = 0;
  CqLoopCounter = -5;
  CqLoopPaused = false;
  Ticks(11 * 500);
  EXPECT_EQ(CqLoopCounter.load(), -5);
  EXPECT_TRUE(SendBufferEmpty());
  EXPECT_TRUE(Changes(traces.Com1()).empty()) << "idle CW: PTT stays off";
}

TEST_F(TimerEngineTest, TheCqLoopKeysOnSsbToo) {
  core::OperatingMode = 1;
  PublishEntryLine();
  SetCwMessage(1, "E");
  CqLoopOn = true;
  CqLoopDelay = 3;
  CqLoopCounter = 0;
  CqLoopPaused = false;
  Ticks(11 * 5);
  EXPECT_FALSE(SendBufferEmpty()) << "restarted after 4 slow ticks, whatever the mode";
}

}  // namespace
}  // namespace keyer::testing
