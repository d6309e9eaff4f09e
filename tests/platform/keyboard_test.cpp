#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "harness/test_machine.h"
#include "platform/debug_checks.h"
#include "platform/foreground_events.h"
#include "platform/halt.h"
#include "platform/interrupts.h"

namespace platform {
namespace {

TEST(Keyboard, ExtendedKeysArriveAsZeroAndTheirScanCode) {
  harness::TestMachine machine;
  PushKey('a');
  PushExtendedKey(59);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 59);
  EXPECT_FALSE(KeyPressed());
}

TEST(Keyboard, CapsLockLeftOnAtStartNeverSetsTheFlagUntilSeenOff) {
  harness::TestMachine machine;
  ClearCapsLockFlag();
  ReportCapsLock(true);
  EXPECT_EQ(KeyboardFlags() & CapsLockBit, 0);
  ReportCapsLock(false);
  EXPECT_EQ(KeyboardFlags() & CapsLockBit, 0);
  ReportCapsLock(true);
  EXPECT_NE(KeyboardFlags() & CapsLockBit, 0);
  ClearCapsLockFlag();
  EXPECT_EQ(KeyboardFlags() & CapsLockBit, 0);
  ReportCapsLock(true);
  EXPECT_EQ(KeyboardFlags() & CapsLockBit, 0) << "clearing the flag asks to see the lock off again";
}

TEST(Keyboard, ATerminationRequestRunsTheOrderlyShutdownOnTheForeground) {
  harness::TestMachine machine;
  bool shutDownRan = false;
  SetOrderlyShutdown([&] { shutDownRan = true; });
  machine.Run([] {
    for (;;) ReadKey();
  });
  ASSERT_TRUE(machine.WaitIdle());
  RequestTermination();
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_TRUE(shutDownRan);
  EXPECT_EQ(machine.ExitCode(), 0);
}

TEST(Keyboard, IdleMeansWaitingOnAnEmptyQueue) {
  harness::TestMachine machine;
  std::string got;
  machine.Run([&] {
    for (;;) got += static_cast<char>(ReadKey());
  });
  machine.Type("xyz");
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_EQ(got, "xyz");
}


TEST(ForegroundEvents, RunOnTheForegroundBetweenKeysInTheOrderPosted) {
  harness::TestMachine machine;
  std::string seen;  // foreground only
  std::thread::id foregroundId;
  bool allOnForeground = true;
  machine.Run([&] {
    foregroundId = std::this_thread::get_id();
    for (;;) seen += static_cast<char>(ReadKey());
  });
  ASSERT_TRUE(machine.WaitIdle());
  machine.Type("a");
  ASSERT_TRUE(machine.WaitIdle());
  std::thread poster([&] {
    for (char c : std::string("123")) {
      PostForegroundEvent([&, c] {
        allOnForeground = allOnForeground && std::this_thread::get_id() == foregroundId;
        seen += c;
      });
    }
  });
  poster.join();
  ASSERT_TRUE(machine.WaitIdle()) << "idle only once every posted event has run";
  EXPECT_EQ(PendingForegroundEvents(), 0);
  machine.Type("b");
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_EQ(seen, "a123b");
  EXPECT_TRUE(allOnForeground);
}

TEST(ForegroundEvents, KeyPressedRunsThemAndAnEventThatReadsKeysDoesNotRunThemAgain) {
  harness::TestMachine machine;
  std::string seen;
  PostForegroundEvent([&] {
    seen += "outer(";
    PostForegroundEvent([&] { seen += "inner"; });
    EXPECT_FALSE(KeyPressed());
    seen += ")";
  });
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(seen, "outer()") << "the event posted from inside waits for the next key read";
  EXPECT_EQ(RunForegroundEvents(), 1);
  EXPECT_EQ(seen, "outer()inner");
}

// Another thread that reads keys while the program runs, or the foreground
// under the interrupt lock, would run the events where they must not run:
// the debug check stops the program there.
TEST(ForegroundEventsDeathTest, ServedOffTheForegroundOrUnderTheInterruptLockTheProgramStops) {
  if (!DebugChecksOn()) GTEST_SKIP() << "a release build has no debug checks";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        harness::TestMachine machine;
        machine.Run([] {
          for (;;) ReadKey();
        });
        if (machine.WaitIdle()) KeyPressed();
      },
      "on the foreground thread only");
  EXPECT_DEATH(
      {
        harness::TestMachine machine;
        machine.Run([] {
          InterruptGuard masked;
          RunForegroundEvents();
        });
        machine.WaitEnded();
      },
      "outside the interrupt lock");
  // The same calls where they belong run.
  harness::TestMachine machine;
  int ran = 0;
  machine.Run([&] {
    PostForegroundEvent([&] { ++ran; });
    KeyPressed();
    InterruptGuard masked;
  });
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace platform
