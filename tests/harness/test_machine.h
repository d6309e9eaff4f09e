#pragma once
// A whole machine for one test: manual timer, fake clock, no sound, a
// fresh temporary working directory, and a foreground thread that runs
// the program (or one toolkit routine) the way the real one would.
//
//   harness::TestMachine machine;
//   machine.Run([] { /* foreground code */ });
//   machine.Type("SM5ABC");
//   machine.Press(harness::keys::Enter);
//   machine.WaitIdle();
//   EXPECT_SCREEN("qso_entered");
#include <atomic>
#include <functional>
#include <string>
#include <vector>
#include <string_view>
#include <thread>

#include "harness/keys.h"
#include "platform/machine.h"

namespace harness {

struct TestMachineOptions {
  // 2026-12-22 12:00:00 UTC unless a test needs another moment.
  int64_t startUtcNanoseconds = 1'797'940'800'000'000'000;
  // Devices behind the ports, as on the command line (for example "trace:" + path).
  std::string comDevice[4];
  std::string lptDevice[3];
  std::string audio = "none";
  // A share folder whose files are copied into the working directory once
  // a contest has been chosen; without one, where it was looked for.
  std::string referenceDirectory;
  std::vector<std::string> referenceSearched;
  // A directory of the test's own instead of a fresh temporary one (it is
  // left in place at the end).
  std::string workingDirectory;
};

class TestMachine {
 public:
  explicit TestMachine(TestMachineOptions options = {});
  ~TestMachine();
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  // Starts the foreground thread with this body inside RunProgram.
  void Run(std::function<void()> body);
  void Type(std::string_view text);
  void Press(Key key);
  void Press(Key key, int times);
  // Waits until the foreground waits for a key on an empty queue, or has
  // ended; false after the timeout (a hung foreground).
  bool WaitIdle(int timeoutMilliseconds = 5000);
  // Waits until the foreground has polled the keyboard and found nothing.
  bool WaitPolling(int timeoutMilliseconds = 5000);
  // Runs timer ticks on this thread (the foreground keeps running).
  void Ticks(uint64_t count);

  bool Ended() const { return ended_.load(); }
  // Waits for the foreground to end (false after the timeout).
  bool WaitEnded(int timeoutMilliseconds = 5000);
  int ExitCode() const { return exitCode_.load(); }

  const std::string& Directory() const { return directory_; }
  std::string PathOf(std::string_view fileName) const;
  std::string ReadFile(std::string_view fileName) const;
  void WriteFile(std::string_view fileName, std::string_view bytes) const;
  bool FileExists(std::string_view fileName) const;

 private:
  void Finish();

  std::string directory_;
  bool keepDirectory_ = false;
  std::thread foreground_;
  std::atomic<bool> ended_{false};
  std::atomic<int> exitCode_{-1};
};

}  // namespace harness
