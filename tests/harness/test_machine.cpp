#include "harness/test_machine.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/wait_until.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/timer.h"

namespace harness {

TestMachine::TestMachine(TestMachineOptions options) {
  if (!options.workingDirectory.empty()) {
    directory_ = options.workingDirectory;
    keepDirectory_ = true;
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-test-XXXXXX").string();
    directory_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
  }
  platform::MachineConfig config;
  config.timer = platform::TimerMode::Manual;
  config.workingDirectory = directory_;
  config.discoverDevices = false;
  for (int i = 0; i < 4; ++i) config.comDevice[i] = options.comDevice[i];
  for (int i = 0; i < 3; ++i) config.lptDevice[i] = options.lptDevice[i];
  config.audio = options.audio;
  config.referenceDirectory = options.referenceDirectory;
  config.referenceSearched = options.referenceSearched;
  config.fakeClockUtc = options.startUtcNanoseconds;
  platform::ResetHalt();
  platform::StartMachine(config);
}

TestMachine::~TestMachine() {
  Finish();
  platform::StopMachine();
  platform::ResetHalt();
  std::error_code ignored;
  if (directory_ != "." && !keepDirectory_) std::filesystem::remove_all(directory_, ignored);
}

void TestMachine::Finish() {
  if (!foreground_.joinable()) return;
  if (!ended_) platform::RequestTermination();
  foreground_.join();
}

void TestMachine::Run(std::function<void()> body) {
  Finish();
  ended_ = false;
  foreground_ = std::thread([this, body = std::move(body)] {
    exitCode_ = platform::RunProgram(body);
    ended_ = true;
  });
}

void TestMachine::Type(std::string_view text) { platform::PushText(text); }

void TestMachine::Press(Key key) {
  if (key.character == 0) {
    platform::PushExtendedKey(key.scan);
  } else {
    platform::PushKey(key.character);
  }
}

void TestMachine::Press(Key key, int times) {
  for (int i = 0; i < times; ++i) Press(key);
}

bool TestMachine::WaitIdle(int timeoutMilliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (ended_) return true;
    if (platform::WaitUntilForegroundWaits(std::chrono::milliseconds(10))) return true;
  }
  return ended_;
}

bool TestMachine::WaitPolling(int timeoutMilliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (ended_) return true;
    if (platform::WaitUntilForegroundPolls(std::chrono::milliseconds(10))) return true;
  }
  return ended_;
}

void TestMachine::Ticks(uint64_t count) { platform::AdvanceTicks(count); }

bool TestMachine::WaitEnded(int timeoutMilliseconds) {
  return WaitUntil([this] { return ended_.load(); }, std::chrono::milliseconds(timeoutMilliseconds),
                   std::chrono::milliseconds(2));
}

std::string TestMachine::PathOf(std::string_view fileName) const { return directory_ + "/" + std::string(fileName); }

std::string TestMachine::ReadFile(std::string_view fileName) const {
  std::ifstream in(PathOf(fileName), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void TestMachine::WriteFile(std::string_view fileName, std::string_view bytes) const {
  std::ofstream(PathOf(fileName), std::ios::binary) << bytes;
}

bool TestMachine::FileExists(std::string_view fileName) const {
  struct stat info {};
  return stat(PathOf(fileName).c_str(), &info) == 0;
}

}  // namespace harness
