// Idle ticks: the timer counts the ticks that have nothing to do in one
// step. Whatever the handlers keep must come out as if every tick had run:
// a scripted minute of idling and keying gives the same observations both
// ways, and a stretch of idle ticks neither loses nor gains one.
#include "keyer/idle_ticks.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "harness/screen_capture.h"
#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/macros.h"
#include "keyer/messages.h"
#include "keyer/send_buffer.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "logbook/settings.h"
#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/interrupts.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "platform/speaker.h"
#include "platform/timer.h"
#include "platform/video_memory.h"
#include "screen/speaker_and_keys.h"

namespace keyer::testing {
namespace {

namespace scan = platform::scan;

constexpr uint64_t TicksPerSecond = 200;  // near enough: 200.3

// A keyer machine of its own for one run.
class KeyerRun : public KeyerTest {
 public:
  explicit KeyerRun(bool idle) { platform::AllowIdleTicks(idle); }
  ~KeyerRun() override { platform::AllowIdleTicks(true); }
  void TestBody() override {}
  using KeyerTest::SendAll;
  using KeyerTest::Ticks;

  // Runs about that many seconds of ticks in chunks of uneven sizes, noting
  // what can be seen after each.
  void Seconds(double seconds) {
    static constexpr uint64_t Chunks[] = {13, 97, 1, 251, 40, 400, 3};
    auto left = static_cast<uint64_t>(seconds * TicksPerSecond);
    while (left > 0) {
      uint64_t chunk = std::min(left, Chunks[next_++ % std::size(Chunks)]);
      Ticks(chunk);
      left -= chunk;
      Observe();
    }
  }

  void Observe() {
    std::ostringstream seen;
    platform::InterruptGuard masked;
    seen << "tick " << TicksRun() << " timer " << platform::GetTimerStatistics().ticks << " fast "
         << FastTickCount.load() << " clockcount " << int{ClockTickCount.load()} << " active "
         << core::ActiveTimeTicks.load() << " cq " << CqLoopCounter.load() << (CqLoopPaused.load() ? " held" : "")
         << " wait " << SendWaitTicks.load() << " ptt " << int{PttState.load()} << " step " << int{ElementStep.load()}
         << "/" << ElementTick.load() << " buffer '" << CwSendBuffer.Str() << "' screen '"
         << harness::ScreenBytes(71, 1, 8) << harness::ScreenBytes(4, 18, 1) << "' eoi "
         << platform::EndOfInterruptCount() << " bios " << platform::TickCount() << " line "
         << int{platform::PortIn(0x3FC)} << " speaker " << platform::SpeakerHertz() << " active-flag "
         << TimerActive.load();
    seen_.push_back(seen.str());
  }

  std::vector<std::string> Seen() const { return seen_; }
  std::vector<LineChange> KeyLine() const { return Changes(traces.Com1()); }

 private:
  std::vector<std::string> seen_;
  std::size_t next_ = 0;
};

// A minute of an SSB and CW contest: idle stretches, messages, the CQ loop
// and its hold, Caps Lock and "#" on SSB, a restart with the loop off, the
// screen saver, the help pages, a wait of the foreground, a clock
// correction across midnight.
void Script(KeyerRun& run) {
  run.Seconds(5);
  SetCwMessage(2, "TEST");
  SendMessage(scan::F1 + 1);
  run.Seconds(8);
  screen::BiosWait(300);
  run.Observe();

  SetCwMessage(1, "CQ");
  {
    platform::InterruptGuard masked;
    CqLoopOn = true;
    CqLoopDelay = 36;
    CqLoopCounter = 31;
    CqLoopPaused = true;
  }
  SendMessage(scan::F1);
  run.Seconds(15);
  AbortSend();
  run.Seconds(5);

  core::OperatingMode = 1;
  PublishEntryLine();
  platform::ReportCapsLock(false);
  run.Seconds(0.5);
  platform::ReportCapsLock(true);
  run.Seconds(3);
  platform::ReportCapsLock(false);
  run.Seconds(2);
  TogglePtt();
  run.Seconds(2);
  TogglePtt();
  run.Seconds(1);
  {
    // A setup that leaves the loop off with its counter past a shorter
    // delay: the restart test does not look at CqLoopOn.
    platform::InterruptGuard masked;
    CqLoopOn = false;
    CqLoopPaused = false;
    CqLoopDelay = 10;
    CqLoopCounter = 20;
  }
  run.Seconds(3);

  SetActivityCounting(false);
  run.Seconds(3);
  SetActivityCounting(true);
  SetTxIndicatorHold(true);
  QueueText("E");
  run.Seconds(2);
  SetTxIndicatorHold(false);
  run.Seconds(2);

  ASSERT_TRUE(platform::SetProgramTime(23, 59, 58, 50));
  run.Seconds(3);
  core::OperatingMode = 2;
  PublishEntryLine();
  run.Seconds(1);
  QueueText("5NN");
  run.Seconds(4);
  run.Seconds(5);
}

TEST(IdleTicks, AScriptedMinuteLooksTheSameWithEveryTickRunAndWithIdleTicksCounted) {
  std::vector<std::string> everyTick, idle;
  std::vector<LineChange> everyTickLine, idleLine;
  {
    KeyerRun run(false);
    Script(run);
    everyTick = run.Seen();
    everyTickLine = run.KeyLine();
    EXPECT_EQ(platform::GetTimerStatistics().idleTicks, 0u);
  }
  platform::TimerStatistics statistics;
  {
    KeyerRun run(true);
    Script(run);
    idle = run.Seen();
    idleLine = run.KeyLine();
    statistics = platform::GetTimerStatistics();
  }
  ASSERT_GT(everyTick.size(), 100u);
  ASSERT_EQ(everyTick.size(), idle.size());
  for (std::size_t i = 0; i < everyTick.size(); ++i) ASSERT_EQ(idle[i], everyTick[i]) << "observation " << i;
  ASSERT_EQ(idleLine.size(), everyTickLine.size());
  ASSERT_GT(idleLine.size(), 20u) << "the minute keys and switches PTT";
  for (std::size_t i = 0; i < idleLine.size(); ++i) {
    EXPECT_EQ(idleLine[i].tick, everyTickLine[i].tick) << "line change " << i;
    EXPECT_EQ(idleLine[i].value, everyTickLine[i].value) << "line change " << i;
  }
  // Most of the minute was idle, and was counted rather than run.
  EXPECT_GT(statistics.idleTicks, statistics.ticks / 2);
}

// After n idle ticks a text is queued: PTT comes at the next keyer tick and
// the key after the next slow tick, counted from the ticks' own numbers.
TEST(IdleTicks, AnIdleStretchNeitherLosesNorGainsATick) {
  for (uint64_t idleTicks : {0, 3, 9, 10, 11, 12, 1105, 12018}) {
    KeyerRun run(true);
    core::ActiveTimeTicks = 0;
    uint64_t acknowledged = platform::EndOfInterruptCount();
    run.Ticks(idleTicks);
    EXPECT_EQ(FastTickCount.load(), idleTicks % 11) << idleTicks;
    EXPECT_EQ(core::ActiveTime(), static_cast<int32_t>(idleTicks / 11)) << idleTicks;
    EXPECT_EQ(platform::EndOfInterruptCount() - acknowledged, idleTicks) << idleTicks;
    EXPECT_EQ(platform::GetTimerStatistics().ticks, idleTicks) << idleTicks;
    if (idleTicks > 1000) {
      EXPECT_GT(platform::GetTimerStatistics().idleTicks, idleTicks * 9 / 10) << idleTicks;
    }

    QueueText("E");
    ASSERT_TRUE(run.SendAll());
    std::vector<LineChange> changes = run.KeyLine();
    ASSERT_GE(changes.size(), 2u) << idleTicks;
    uint64_t firstKeyerTick = (idleTicks + 1) % 11 == 0 ? idleTicks + 2 : idleTicks + 1;
    uint64_t nextSlowTick = (idleTicks / 11 + 1) * 11;
    EXPECT_EQ(changes[0].tick, firstKeyerTick) << idleTicks << ": PTT on";
    EXPECT_EQ(changes[0].value & 0x02, 0x02) << idleTicks;
    auto keyDown = std::find_if(changes.begin(), changes.end(), [](const LineChange& c) { return (c.value & 0x01) != 0; });
    ASSERT_NE(keyDown, changes.end()) << idleTicks;
    EXPECT_EQ(keyDown->tick, nextSlowTick + 1) << idleTicks << ": key down";
  }
}

// The clock's tick is never counted away, not even when it falls exactly
// on the second.
TEST(IdleTicks, TheTickExactlyOnTheSecondRunsAndDrawsTheClock) {
  KeyerRun run(true);
  // Tick 3 runs two periods (2 x 5957 cycles, 9 985 065 ns) after tick 1.
  platform::UseFakeClock(platform::UtcNanosecondsOf({2026, 12, 22, 12, 0, 1, 0}) - 9'985'065);
  run.Ticks(1);
  EXPECT_EQ(harness::ScreenBytes(71, 1, 8), "12:00:00");
  run.Ticks(2);
  EXPECT_EQ(harness::ScreenBytes(71, 1, 8), "12:00:01");
  EXPECT_EQ(platform::GetTimerStatistics().idleTicks, 1u) << "tick 2 has nothing to do";
}

}  // namespace
}  // namespace keyer::testing
