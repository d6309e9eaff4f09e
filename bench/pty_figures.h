#pragma once
// What the benchmarks of the real program in a pseudo-terminal share: the
// benchmark's contest in a directory of its own, the program started on
// it, keys timed until the terminal shows them, the idle cost and the
// memory of the process as /proc tells them.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logger_fixtures.h"
#include "pty_program.h"
#include "terminal_screen_model.h"

namespace bench {

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A 144 MHz log of 2000 contacts and a database of 9000 entries.
class Contest {
 public:
  Contest() : dir_(std::filesystem::temp_directory_path() / ("zentclog-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
    WriteFile(dir_ / "BENCH.PAR", ContestFile());
    WriteFile(dir_ / "BENCH.144", BandLog(2000));
    WriteFile(dir_ / "CALL_LOC.DAT", Database(9000));
  }
  ~Contest() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Option() const { return "--dir=" + dir_.string(); }
  std::string Directory() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

// The logger on the benchmark's contest; Alt-X, Y end it.
inline PtyProgram Logger(std::vector<std::string> options) {
  std::vector<std::string> arguments = {"BENCH", "--no-ports", "--audio=none"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return PtyProgram(arguments, {"\x1bx", "y"});
}

// The call field of the entry line, row 16 with a log of 2000 contacts:
// after the frame's first character (3 bytes of UTF-8), columns 9-22.
inline std::string CallField(const terminal::TerminalScreenModel& screen) { return screen.Row(15).substr(3 + 7, 14); }

inline bool Shows(const terminal::TerminalScreenModel& screen, const std::string& text) {
  for (int row = 0; row < 25; ++row) {
    if (screen.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

inline double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// 600 keys into the call field (a call typed and rubbed out, 50 times),
// each timed until the terminal shows it.
inline void MeasureKeys(benchmark::State& state, const std::vector<std::string>& options, const std::string& drawnText) {
  PtyProgram program = Logger(options);
  if (!program.WaitFor([&](const auto& screen) { return Shows(screen, drawnText); }, 10000)) {
    state.SkipWithError(("the logger did not show \"" + drawnText + "\"").c_str());
    return;
  }
  const std::string call = "ZZ9QRM";
  std::vector<double> milliseconds;
  for (int round = 0; round < 50; ++round) {
    for (std::size_t length = 1; length <= 2 * call.size(); ++length) {
      bool typing = length <= call.size();
      std::string shown = typing ? call.substr(0, length) : call.substr(0, 2 * call.size() - length);
      shown.resize(14, ' ');
      auto start = std::chrono::steady_clock::now();
      program.Write(typing ? std::string(1, call[length - 1]) : std::string("\x7f"));
      if (!program.WaitFor([&](const auto& screen) { return CallField(screen) == shown; }, 2000)) {
        state.SkipWithError(("the call field never showed \"" + shown + "\": " + program.Screen().Row(15)).c_str());
        return;
      }
      milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  state.counters["keys"] = static_cast<double>(milliseconds.size());
  state.counters["median_ms"] = Percentile(milliseconds, 0.5);
  state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
  state.counters["max_ms"] = *std::max_element(milliseconds.begin(), milliseconds.end());
}

struct Usage {
  int64_t cpuNanoseconds = 0;
  int64_t switches = 0;
};

// CPU time and context switches of all the process's threads.
inline Usage UsageOf(pid_t pid) {
  Usage usage;
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* dir = opendir(tasks.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::string task = tasks + "/" + entry->d_name;
      std::ifstream schedstat(task + "/schedstat");
      int64_t running = 0;
      if (schedstat >> running) usage.cpuNanoseconds += running;
      std::ifstream status(task + "/status");
      for (std::string line; std::getline(status, line);) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
          usage.switches += std::stoll(line.substr(line.find(':') + 1));
        }
      }
    }
    closedir(dir);
  }
  return usage;
}

// 10 s in the entry loop: CPU as a share of one core, wake-ups per second.
inline void MeasureIdle(benchmark::State& state, const std::vector<std::string>& options, const std::string& drawnText) {
  PtyProgram program = Logger(options);
  if (!program.WaitFor([&](const auto& screen) { return Shows(screen, drawnText); }, 10000)) {
    state.SkipWithError(("the logger did not show \"" + drawnText + "\"").c_str());
    return;
  }
  for (int i = 0; i < 50; ++i) program.Pump(20);
  Usage before = UsageOf(program.Pid());
  auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) program.Pump(100);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Usage after = UsageOf(program.Pid());
  state.counters["cpu_percent_of_core"] =
      100.0 * static_cast<double>(after.cpuNanoseconds - before.cpuNanoseconds) / 1e9 / seconds;
  state.counters["wakeups_per_s"] = static_cast<double>(after.switches - before.switches) / seconds;
}

// The process's resident memory (VmRSS), KiB.
inline long ResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace bench
