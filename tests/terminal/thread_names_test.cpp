// The threads a running program starts below the logger carry their names
// (top -H, ps -L and a debugger show them), and stopping the machine, the
// console and the signal handling ends them.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "harness/threads.h"
#include "harness/wait_until.h"
#include "platform/halt.h"
#include "platform/machine.h"
#include "platform/ports.h"
#include "platform/speaker.h"
#include "terminal/console.h"

namespace terminal {
namespace {

namespace fs = std::filesystem;

bool Has(const std::multiset<std::string>& names, const std::string& name) {
  return names.count(name) > 0;
}

std::string Join(const std::multiset<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

// A pseudo-terminal whose screen side is read and thrown away.
class DrainedTerminal {
 public:
  DrainedTerminal() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) ADD_FAILURE() << "openpty failed";
    drain_ = std::thread([this] {
      char buffer[4096];
      while (!stop_) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, 20) > 0 && read(master_, buffer, sizeof buffer) <= 0) break;
      }
    });
  }
  ~DrainedTerminal() {
    stop_ = true;
    drain_.join();
    close(slave_);
    close(master_);
  }
  DrainedTerminal(const DrainedTerminal&) = delete;
  DrainedTerminal& operator=(const DrainedTerminal&) = delete;
  int Slave() const { return slave_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread drain_;
};

TEST(ThreadNames, TheRunningMachinesThreadsCarryTheirNames) {
  // As main() does before any thread starts.
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, nullptr, &before);
  BlockResizeSignal();
  platform::ResetHalt();
  platform::InstallSignalHandling();

  std::string directory = (fs::temp_directory_path() / "zentclog-threads-XXXXXX").string();
  ASSERT_NE(mkdtemp(directory.data()), nullptr);
  platform::MachineConfig config;
  config.timer = platform::TimerMode::RealTime;
  config.workingDirectory = directory;
  config.discoverDevices = false;
  config.audio = "null";  // ALSA's own null device: a stream without sound hardware
  config.comDevice[0] = "trace:" + directory + "/COM1.TRC";
  platform::StartMachine(config);
  platform::PortOut(0x3FC, 0x00);  // the trace opens at the first write
  std::vector<std::string> expected = {"timer", "signals", "console", "sound", "trace-writer"};
  if (platform::SoundBackendIsNull()) {
    platform::SelectSoundBackend("wav:" + directory + "/sound.wav");  // no ALSA in this build
  } else {
    expected.push_back("alsa-writer");
  }

  DrainedTerminal terminal;
  Console console(ConsoleOptions{"/nonexistent/leds", false, false});
  std::string reason;
  ASSERT_TRUE(console.Start(terminal.Slave(), terminal.Slave(), reason)) << reason;

  std::multiset<std::string> names;
  EXPECT_TRUE(harness::WaitUntil([&] {
    names = harness::ThreadNames();
    return std::all_of(expected.begin(), expected.end(), [&](const auto& name) { return Has(names, name); });
  })) << "threads: " << Join(names);

  console.Stop();
  platform::StopMachine();
  platform::StopSignalHandling();
  names = harness::ThreadNames();
  for (const auto& name : expected) EXPECT_FALSE(Has(names, name)) << name << " still runs: " << Join(names);

  platform::ResetHalt();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  std::error_code ignored;
  fs::remove_all(directory, ignored);
}

}  // namespace
}  // namespace terminal
