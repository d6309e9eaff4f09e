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

#include "pty_program.h"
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

// A row shows the line, blanks after it aside.
bool Shows(const terminal::TerminalScreenModel& screen, const std::string& line) {
  for (int row = 0; row < 25; ++row) {
    std::string text = screen.Row(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text == line) return true;
  }
  return false;
}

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
    bench::PtyProgram program({"--keytest", "--no-ports", "--audio=none"}, {"\x1b\x1b"});
    auto shows = [](const std::string& line) { return [line](const auto& screen) { return Shows(screen, line); }; };
    if (!program.Started() ||
        !program.WaitFor(shows(" zentclog key test: the keys of this terminal as the logger reads them"), 5000)) {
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
      if (!program.WaitFor(shows(line), 2000)) {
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
