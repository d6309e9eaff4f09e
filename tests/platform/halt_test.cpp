#include "platform/halt.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace platform {
namespace {

class HaltTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetHalt(); }
  void TearDown() override { ResetHalt(); }
};

TEST_F(HaltTest, ExitProceduresRunOnceInReverseOrderOnEveryWayOut) {
  std::vector<std::string> order;
  AddExitProc([&] { order.push_back("restore terminal"); });
  AddExitProc([&] { order.push_back("release port"); });
  EXPECT_EQ(RunProgram([] { Halt(3); }), 3);
  EXPECT_EQ(order, (std::vector<std::string>{"release port", "restore terminal"}));
  RunExitProcs();
  EXPECT_EQ(order.size(), 2u) << "they run once";
}

TEST_F(HaltTest, ARunTimeErrorEndsWithItsNumberAndReport) {
  bool released = false;
  AddExitProc([&] { released = true; });
  int code = RunProgram([] { RunError(DiskWriteError, "TEST.144", "No space left on device"); });
  EXPECT_EQ(code, 101);
  EXPECT_TRUE(released);
  EXPECT_EQ(LastRunErrorReport(), "Runtime error 101 (disk write error) on TEST.144: No space left on device");
}

TEST_F(HaltTest, OtherFailuresAreRunTimeErrorsToo) {
  EXPECT_EQ(RunProgram([] { throw std::bad_alloc(); }), HeapOverflow);
  EXPECT_NE(LastRunErrorReport().find("Runtime error 203"), std::string::npos);
  ResetHalt();
  bool released = false;
  AddExitProc([&] { released = true; });
  EXPECT_NE(RunProgram([] { throw std::runtime_error("boom"); }), 0);
  EXPECT_TRUE(released);
}

TEST_F(HaltTest, AnExitProcedureThatFailsDoesNotStopTheOthers) {
  bool ran = false;
  AddExitProc([&] { ran = true; });
  AddExitProc([] { Halt(9); });
  EXPECT_EQ(RunProgram([] {}), 0);
  EXPECT_TRUE(ran);
}

int emergencyCalls = 0;
TEST_F(HaltTest, EmergencyProceduresRunOnce) {
  emergencyCalls = 0;
  EmergencyProc count = [] { ++emergencyCalls; };
  AddEmergencyProc(count);
  AddEmergencyProc(count);  // the same routine twice runs once
  AddEmergencyProc([] { emergencyCalls += 10; });
  RunEmergencyProcs();
  RunEmergencyProcs();
  EXPECT_EQ(emergencyCalls, 11);
}

TEST(RunErrors, SystemErrorsMapToTheClassicNumbers) {
  EXPECT_EQ(RunErrorForErrno(ENOENT, false), FileNotFound);
  EXPECT_EQ(RunErrorForErrno(EACCES, true), AccessDenied);
  EXPECT_EQ(RunErrorForErrno(EROFS, true), AccessDenied);
  EXPECT_EQ(RunErrorForErrno(ENOSPC, true), DiskWriteError);
  EXPECT_EQ(RunErrorForErrno(EIO, false), DiskReadError);
}

}  // namespace
}  // namespace platform
