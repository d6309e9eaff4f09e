#include "platform/halt.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_writes.h"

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

TEST_F(HaltTest, AFileOperationThatFailsComesBackWithoutEndingTheProgram) {
  std::optional<FileFailure> failure;
  bool carriedOn = false;
  int code = RunProgram([&] {
    failure = TryFileOperation([](FileWrites&) { RunError(DiskWriteError, "TEST.144", "File too large"); });
    carriedOn = true;
    EXPECT_FALSE(TryFileOperation([](FileWrites&) {}));
    Halt(0);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(carriedOn);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, DiskWriteError);
  EXPECT_EQ(failure->Text(), "TEST.144: File too large");
  EXPECT_EQ(LastRunErrorReport(), "") << "a survived failure is not reported at the end";
  EXPECT_EQ((FileFailure{AccessDenied, "X.SET", ""}).Text(), "X.SET: file access denied");
  // The program's own end passes through.
  EXPECT_THROW((void)TryFileOperation([](FileWrites&) { Halt(0); }), ProgramHalt);
}

TEST_F(HaltTest, ARunTimeErrorSavesAfterTheLinesAreDownAndSaysSo) {
  std::vector<std::string> order;
  AddExitProc([&] { order.push_back("lines down"); });
  SetRunErrorSave([&] {
    order.push_back("save");
    return std::string("Saved first: TEST.PAR");
  });
  EXPECT_EQ(RunProgram([] { RunError(DiskReadError, "EU_CTY.DAT", "Input/output error"); }), DiskReadError);
  EXPECT_EQ(order, (std::vector<std::string>{"lines down", "save"}));
  EXPECT_EQ(LastRunErrorReport(),
            "Runtime error 100 (disk read error) on EU_CTY.DAT: Input/output error\nSaved first: TEST.PAR");
  // A quit, or a termination, saves on its own way; a crash of the save itself is said too.
  order.clear();
  ResetHalt();
  SetRunErrorSave([&] {
    order.push_back("save");
    return std::string("saved");
  });
  EXPECT_EQ(RunProgram([] { Halt(0); }), 0);
  EXPECT_TRUE(order.empty());
  SetRunErrorSave([]() -> std::string { throw std::bad_alloc(); });
  EXPECT_EQ(RunProgram([] { throw std::runtime_error("boom"); }), 217);
  EXPECT_NE(LastRunErrorReport().find("could not be saved"), std::string::npos);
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
