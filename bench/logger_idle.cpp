// The real program idle in the entry loop: zentclog runs in a pseudo-
// terminal of 80 x 25 on the benchmark's contest files (a 144 MHz log of
// 2000 contacts, a database of 9000 entries) with the 200.3 Hz timer and the
// clock running. Reported: CPU time of the process (all threads) over 10 s
// as a share of one core, and its resident memory.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "logger_fixtures.h"

namespace {

long ClockTicksOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) utime = std::stol(field);
    if (index == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Reads the terminal until the text appeared (or the time is up).
bool ReadUntil(int master, const std::string& text, int timeoutMs) {
  std::string seen;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd in{master, POLLIN, 0};
    if (poll(&in, 1, 50) <= 0) continue;
    char buffer[4096];
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(got));
    if (seen.find(text) != std::string::npos) return true;
  }
  return false;
}

void Drain(int master) {
  char buffer[4096];
  pollfd in{master, POLLIN, 0};
  while (poll(&in, 1, 0) > 0 && read(master, buffer, sizeof buffer) > 0) {
  }
}

void IdleInEntryLoop(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("zentclog-idle-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  WriteFile(dir / "BENCH.PAR", bench::ContestFile());
  WriteFile(dir / "BENCH.144", bench::BandLog(2000));
  WriteFile(dir / "CALL_LOC.DAT", bench::Database(9000));
  for (auto _ : state) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
      std::string dirOption = "--dir=" + dir.string();
      execl(ZENTCLOG_BINARY, "zentclog", "BENCH", "--no-ports", "--audio=none", dirOption.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    bool drawn = ReadUntil(master, "QUIT", 10000);
    // Keep reading the clock's updates so the terminal never blocks the program.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Drain(master);
    long before = ClockTicksOf(pid);
    auto started = std::chrono::steady_clock::now();
    for (int second = 0; second < 10; ++second) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      Drain(master);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    long used = ClockTicksOf(pid) - before;
    state.counters["drawn"] = drawn ? 1 : 0;
    state.counters["cpu_percent_of_core"] = 100.0 * static_cast<double>(used) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    state.counters["rss_MB"] = static_cast<double>(ResidentKilobytes(pid)) / 1024.0;
    // Alt-X, then Y: the program saves and ends.
    (void)!write(master, "\x1bx", 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    (void)!write(master, "y", 1);
    ReadUntil(master, "\x1b[?1049l", 5000);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(master);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(IdleInEntryLoop)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
