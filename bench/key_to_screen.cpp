// Key to screen: zentclog --keytest runs in a pseudo-terminal of 80 x 25;
// each key's bytes are written into the terminal and the time is taken
// until the terminal, read back and interpreted, shows the key's line.
// 1000 keys; reported as median, p99 and max in milliseconds. Then the
// program is left idle for 10 s and its CPU time (all threads) is reported
// as a share of one core.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "terminal/key_test.h"
#include "terminal_screen_model.h"

namespace {

constexpr int KeyCount = 1000;
constexpr int IdleSeconds = 10;

using Clock = std::chrono::steady_clock;

struct Key {
  std::string bytes;
  std::string line;  // what the key test shows for it
};

// More distinct keys than the list shows, so a key's line is on screen only once it was drawn.
std::vector<Key> KeyCycle() {
  std::vector<Key> keys;
  for (char c = 'a'; c <= 'z'; ++c) keys.push_back({std::string(1, c), terminal::KeyTestLine(static_cast<uint8_t>(c), 0)});
  const char* functionKeys[] = {"\x1bOP", "\x1bOQ", "\x1bOR", "\x1bOS", "\x1b[15~", "\x1b[17~", "\x1b[18~",
                                "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  for (int n = 0; n < 10; ++n) keys.push_back({functionKeys[n], terminal::KeyTestLine(0, static_cast<uint8_t>(59 + n))});
  return keys;
}

class KeyTestProcess {
 public:
  KeyTestProcess() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      execl(ZENTCLOG_BINARY, "zentclog", "--keytest", "--no-ports", "--audio=none", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~KeyTestProcess() {
    if (pid_ > 0) {
      Write("\x1b\x1b");
      for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) Pump(20);
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  KeyTestProcess(const KeyTestProcess&) = delete;
  KeyTestProcess& operator=(const KeyTestProcess&) = delete;

  bool Started() const { return pid_ > 0 && master_ >= 0; }
  pid_t Pid() const { return pid_; }
  void Write(const std::string& bytes) { [[maybe_unused]] auto written = write(master_, bytes.data(), bytes.size()); }

  // Reads what the program wrote within the timeout into the screen model.
  void Pump(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return;
    char buffer[16384];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  }

  bool Shows(const std::string& line) const {
    for (int row = 0; row < 25; ++row) {
      std::string text = screen_.Row(row);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (text == line) return true;
    }
    return false;
  }

  // Waits until a row shows the line; false after the timeout.
  bool WaitFor(const std::string& line, int timeoutMs) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Shows(line)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      Pump(static_cast<int>(left));
    }
    return true;
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  terminal::TerminalScreenModel screen_;
};

// CPU time of all the process's threads in nanoseconds (from schedstat).
int64_t ProcessCpuNanoseconds(pid_t pid) {
  std::string taskDirectory = "/proc/" + std::to_string(pid) + "/task";
  int64_t total = 0;
  if (DIR* tasks = opendir(taskDirectory.c_str())) {
    while (dirent* entry = readdir(tasks)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream stat(taskDirectory + "/" + entry->d_name + "/schedstat");
      int64_t running = 0;
      if (stat >> running) total += running;
    }
    closedir(tasks);
  }
  return total;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

void KeyToScreen(benchmark::State& state) {
  for (auto _ : state) {
    KeyTestProcess program;
    if (!program.Started() || !program.WaitFor(" zentclog key test: the keys of this terminal as the logger reads them", 5000)) {
      state.SkipWithError("zentclog --keytest did not start in the pseudo-terminal");
      return;
    }
    std::vector<Key> keys = KeyCycle();
    std::vector<double> milliseconds;
    milliseconds.reserve(KeyCount);
    for (int i = 0; i < KeyCount; ++i) {
      const Key& key = keys[static_cast<std::size_t>(i) % keys.size()];
      std::string line = " " + key.line;
      auto start = Clock::now();
      program.Write(key.bytes);
      if (!program.WaitFor(line, 2000)) {
        state.SkipWithError(("the screen never showed \"" + line + "\"").c_str());
        return;
      }
      milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
    state.counters["max_ms"] = *std::max_element(milliseconds.begin(), milliseconds.end());

    // Idle: nothing typed, nothing changes on the screen.
    for (int i = 0; i < 50; ++i) program.Pump(20);
    int64_t cpuBefore = ProcessCpuNanoseconds(program.Pid());
    auto idleStart = Clock::now();
    while (Clock::now() - idleStart < std::chrono::seconds(IdleSeconds)) program.Pump(100);
    double seconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
    double cpuSeconds = static_cast<double>(ProcessCpuNanoseconds(program.Pid()) - cpuBefore) / 1e9;
    state.counters["idle_cpu_percent"] = 100.0 * cpuSeconds / seconds;
  }
}
BENCHMARK(KeyToScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
