// The station's figures, on the real program in a pseudo-terminal of
// 80 x 25 with the benchmark's contest files (a 144 MHz log of 2000
// contacts, a database of 9000 entries):
//
//   KeyToScreen: 600 keys typed into the call field, each timed until the
//   terminal shows it - without a rig, and with the rig polled 5 times a
//   second through a rigctld that answers every request 50 ms late.
//   Median, p99 and max in ms.
//
//   Idle: 10 s in the entry loop without rig and rotator, and with both
//   connected (rigctld, rotctld, dummy models): CPU time of the process
//   (all threads) as a share of one core, and its wake-ups per second
//   (context switches of all its threads).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/station_daemons.h"
#include "logger_fixtures.h"
#include "pty_program.h"
#include "terminal_screen_model.h"

namespace {

using Clock = std::chrono::steady_clock;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Forwards a client's connection to a daemon, each answer held back by
// the delay: a rig that takes its time.
class SlowProxy {
 public:
  SlowProxy(int upstreamPort, std::chrono::milliseconds delay) : upstream_(upstreamPort), delay_(delay) {
    listener_ = e2e::ListenLocal(port_);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~SlowProxy() {
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (int fd : sockets_) shutdown(fd, SHUT_RDWR);
    for (auto& thread : pumps_) thread.join();
    for (int fd : sockets_) close(fd);
    close(listener_);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void Accept() {
    for (;;) {
      int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0 || stopping_) {
        if (client >= 0) close(client);
        return;
      }
      int server = e2e::ConnectLocal(upstream_);
      std::lock_guard lock(mutex_);
      sockets_.push_back(client);
      sockets_.push_back(server);
      pumps_.emplace_back([client, server] { Pump(client, server, std::chrono::milliseconds(0)); });
      pumps_.emplace_back([this, client, server] { Pump(server, client, delay_); });
    }
  }
  static void Pump(int from, int to, std::chrono::milliseconds delay) {
    char buffer[4096];
    for (;;) {
      ssize_t got = read(from, buffer, sizeof buffer);
      if (got <= 0) break;
      std::this_thread::sleep_for(delay);
      if (write(to, buffer, static_cast<std::size_t>(got)) != got) break;
    }
    shutdown(to, SHUT_WR);
  }

  int upstream_;
  std::chrono::milliseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<int> sockets_;
  std::vector<std::thread> pumps_;
};

class Contest {
 public:
  Contest() : dir_(std::filesystem::temp_directory_path() / ("zentclog-station-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
    WriteFile(dir_ / "BENCH.PAR", bench::ContestFile());
    WriteFile(dir_ / "BENCH.144", bench::BandLog(2000));
    WriteFile(dir_ / "CALL_LOC.DAT", bench::Database(9000));
  }
  ~Contest() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Option() const { return "--dir=" + dir_.string(); }

 private:
  std::filesystem::path dir_;
};

// The logger on the benchmark's contest; Alt-X, Y end it.
bench::PtyProgram Logger(std::vector<std::string> options) {
  std::vector<std::string> arguments = {"BENCH", "--no-ports", "--audio=none"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return bench::PtyProgram(arguments, {"\x1bx", "y"});
}

// The call field of the entry line, row 16 with a log of 2000 contacts:
// after the frame's first character (3 bytes of UTF-8), columns 9-22.
std::string CallField(const terminal::TerminalScreenModel& screen) { return screen.Row(15).substr(3 + 7, 14); }

bool Shows(const terminal::TerminalScreenModel& screen, const std::string& text) {
  for (int row = 0; row < 25; ++row) {
    if (screen.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

void MeasureKeys(benchmark::State& state, const std::vector<std::string>& options, const std::string& drawnText) {
  bench::PtyProgram program = Logger(options);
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
      auto start = Clock::now();
      program.Write(typing ? std::string(1, call[length - 1]) : std::string("\x7f"));
      if (!program.WaitFor([&](const auto& screen) { return CallField(screen) == shown; }, 2000)) {
        state.SkipWithError(("the call field never showed \"" + shown + "\": " + program.Screen().Row(15)).c_str());
        return;
      }
      milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  state.counters["keys"] = static_cast<double>(milliseconds.size());
  state.counters["median_ms"] = Percentile(milliseconds, 0.5);
  state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
  state.counters["max_ms"] = *std::max_element(milliseconds.begin(), milliseconds.end());
}

void KeyToScreenWithoutRig(benchmark::State& state) {
  Contest contest;
  for (auto _ : state) MeasureKeys(state, {contest.Option()}, "QUIT");
}
BENCHMARK(KeyToScreenWithoutRig)->Iterations(1)->Unit(benchmark::kSecond);

void KeyToScreenWithRigAnswering50msLate(benchmark::State& state) {
  Contest contest;
  e2e::Daemon rigctld("rigctld");
  if (!rigctld.Listening()) {
    state.SkipWithError("rigctld did not start (libhamlib-utils)");
    return;
  }
  rigctld.Ask("F 144300000");
  SlowProxy slow(rigctld.Port(), std::chrono::milliseconds(50));
  for (auto _ : state) MeasureKeys(state, {contest.Option(), "--rig=rigctld:" + slow.Address()}, "144300");
}
BENCHMARK(KeyToScreenWithRigAnswering50msLate)->Iterations(1)->Unit(benchmark::kSecond);

struct Usage {
  int64_t cpuNanoseconds = 0;
  int64_t switches = 0;
};

Usage UsageOf(pid_t pid) {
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

void MeasureIdle(benchmark::State& state, const std::vector<std::string>& options, const std::string& drawnText) {
  bench::PtyProgram program = Logger(options);
  if (!program.WaitFor([&](const auto& screen) { return Shows(screen, drawnText); }, 10000)) {
    state.SkipWithError(("the logger did not show \"" + drawnText + "\"").c_str());
    return;
  }
  for (int i = 0; i < 50; ++i) program.Pump(20);
  Usage before = UsageOf(program.Pid());
  auto start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(10)) program.Pump(100);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  Usage after = UsageOf(program.Pid());
  state.counters["cpu_percent_of_core"] = 100.0 * static_cast<double>(after.cpuNanoseconds - before.cpuNanoseconds) / 1e9 / seconds;
  state.counters["wakeups_per_s"] = static_cast<double>(after.switches - before.switches) / seconds;
}

void IdleWithoutStation(benchmark::State& state) {
  Contest contest;
  for (auto _ : state) MeasureIdle(state, {contest.Option()}, "QUIT");
}
BENCHMARK(IdleWithoutStation)->Iterations(1)->Unit(benchmark::kSecond);

void IdleWithRigAndRotator(benchmark::State& state) {
  Contest contest;
  e2e::Daemon rigctld("rigctld");
  e2e::Daemon rotctld("rotctld");
  if (!rigctld.Listening() || !rotctld.Listening()) {
    state.SkipWithError("rigctld or rotctld did not start (libhamlib-utils)");
    return;
  }
  rigctld.Ask("F 144300000");
  for (auto _ : state) {
    MeasureIdle(state, {contest.Option(), "--rig=rigctld:" + rigctld.Address(), "--rot=rotctld:" + rotctld.Address()},
                "144300");
  }
}
BENCHMARK(IdleWithRigAndRotator)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
