#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "harness/test_machine.h"
#include "platform/halt.h"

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

}  // namespace
}  // namespace platform
