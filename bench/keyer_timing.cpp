// The keyer on the real-time timer thread, keying a trace device.
//
// KeyingAccuracy keys text for a while (60 s unless
// ZENTCLOG_KEYER_BENCH_SECONDS says otherwise) at 22 or 40 WPM and compares
// every line change with the ideal time of the tick that made it: tick n
// at n x 5957 / 1 193 182 s after the first fast tick (n counts the ticks
// the timer slept through as well). It reports the
// error's median, p99 and max in microseconds, the ticks the thread had to
// skip, and the intervals between two changes that came out a whole tick
// (or more) longer or shorter than their ticks say. It also counts the
// elements and gaps (key down or up between two changes) that lasted a
// whole tick more or less than the ticks that ran for them: a tick the
// timer skipped stretches one, a burst of late ticks shortens one. Idle and
// with every CPU busy (busy threads of its own, or with
// ZENTCLOG_KEYER_BENCH_LOAD=stress-ng as many stress-ng CPU workers), with
// and without real-time scheduling.
// KeyToFirstElement is the time from a function key (SendMessage) to the
// key going down: the lead-in of up to one slow tick, plus whatever is late.
// SendingCpu is the CPU the whole process uses while the keyer sends
// without a pause, and while it idles, in percent of one core.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "keyer/keyer_state.h"
#include "keyer/macros.h"
#include "keyer/messages.h"
#include "keyer/port_selection.h"
#include "keyer/send_buffer.h"
#include "keyer/timer_engine.h"
#include "keyer/timing.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/interrupts.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/timer.h"

namespace {

constexpr uint16_t Com1Register = 0x3FC;
constexpr double FastTickNanoseconds = 5957.0 * 1e9 / platform::TimerInputHz;

int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

int MeasureSeconds(int fallback) {
  const char* text = std::getenv("ZENTCLOG_KEYER_BENCH_SECONDS");
  int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : fallback;
}

// Every tick's wake time and deadline, noted by the timer thread.
struct TickLog {
  std::vector<int64_t> woke, deadline;
  std::atomic<std::size_t> count{0};
};
TickLog ticks;

void NoteTick(int64_t latenessNanoseconds) {
  std::size_t i = ticks.count.load(std::memory_order_relaxed);
  if (i >= ticks.woke.size()) return;
  int64_t now = Now();
  ticks.woke[i] = now;
  ticks.deadline[i] = now - latenessNanoseconds;
  ticks.count.store(i + 1, std::memory_order_release);
}

bool StressNgLoad() {
  const char* load = std::getenv("ZENTCLOG_KEYER_BENCH_LOAD");
  return load != nullptr && std::string(load) == "stress-ng";
}

// Busy threads on every CPU while one is alive: the benchmark's own, or as
// many stress-ng CPU workers in a process group of their own.
class CpuLoad {
 public:
  explicit CpuLoad(bool on) {
    if (!on) return;
    unsigned cpus = std::thread::hardware_concurrency();
    if (StressNgLoad()) {
      std::string workers = std::to_string(cpus);
      stressNg_ = fork();
      if (stressNg_ == 0) {
        setpgid(0, 0);
        execlp("stress-ng", "stress-ng", "--cpu", workers.c_str(), "--quiet", static_cast<char*>(nullptr));
        _exit(127);
      }
      if (stressNg_ > 0) setpgid(stressNg_, stressNg_);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the workers start
      return;
    }
    for (unsigned i = 0; i < cpus; ++i) {
      threads_.emplace_back([this] {
        volatile uint64_t x = 0;
        while (!stop_.load(std::memory_order_relaxed)) x = x + 1;
      });
    }
  }
  ~CpuLoad() {
    if (stressNg_ > 0) {
      kill(-stressNg_, SIGTERM);
      waitpid(stressNg_, nullptr, 0);
    }
    stop_ = true;
    for (auto& thread : threads_) thread.join();
  }
  // The load is there (stress-ng may be missing).
  bool Running() const {
    if (stressNg_ < 0) return false;
    return stressNg_ == 0 || waitpid(stressNg_, nullptr, WNOHANG) == 0;
  }
  CpuLoad(const CpuLoad&) = delete;
  CpuLoad& operator=(const CpuLoad&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
  pid_t stressNg_ = 0;
};

// A machine with COM1 traced into a file, the keyer on the real-time timer
// at the given speed. Returns the time the timer was sped up.
int64_t StartKeyer(const std::string& trace, bool realTime, uint8_t speed, std::size_t tickCapacity) {
  ticks.woke.assign(tickCapacity, 0);
  ticks.deadline.assign(tickCapacity, 0);
  ticks.count = 0;
  platform::MachineConfig config;
  config.discoverDevices = false;
  config.audio = "none";
  config.comDevice[0] = "trace:" + trace;
  config.timer = platform::TimerMode::RealTime;
  platform::AllowRealTimePriority(realTime);
  core::AllocateLog();
  core::ResetContestHeader();
  core::KeyerPort = Com1Register;
  core::OperatingMode = 2;
  platform::StartMachine(config);
  keyer::ResetKeyer();
  keyer::CwSpeed = speed;
  keyer::SetSpeed(speed, keyer::KeyboardFlush::No);
  keyer::PublishEntryLine();
  keyer::SelectPortFromRegister();
  platform::SetTickLatenessObserver(NoteTick);
  keyer::InstallKeyerTimer();
  int64_t spedUp = Now();
  keyer::SpeedUpTimer();
  return spedUp;
}

void StopKeyer() {
  keyer::StopKeying();
  platform::SetTickLatenessObserver(nullptr);
  platform::StopMachine();
  platform::AllowRealTimePriority(true);
}

// Keeps text waiting for the keyer until the time is up.
void KeepSending(int seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    bool low = false;
    {
      platform::InterruptGuard masked;
      low = keyer::CwSendBuffer.Size() < 100;
    }
    if (low) keyer::QueueText("PARIS CQ TEST 5NN 001 ");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

struct TraceLine {
  int64_t nanoseconds;
  uint8_t value;
};

std::vector<TraceLine> ReadTrace(const std::string& path) {
  std::vector<TraceLine> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    int64_t nanoseconds = 0;
    std::string port, value;
    fields >> nanoseconds >> port >> value;
    lines.push_back({nanoseconds, static_cast<uint8_t>(std::stoul(value, nullptr, 16))});
  }
  return lines;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

std::string TracePath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void KeyingAccuracy(benchmark::State& state) {
  auto speed = static_cast<uint8_t>(state.range(0));
  bool realTime = state.range(1) != 0;
  bool loaded = state.range(2) != 0;
  int seconds = MeasureSeconds(60);
  std::string trace = TracePath("zentclog-keyer-accuracy.trc");
  for (auto _ : state) {
    CpuLoad load(loaded);
    if (loaded && !load.Running()) {
      state.SkipWithError("no load (is stress-ng installed?)");
      break;
    }
    int64_t spedUp = StartKeyer(trace, realTime, speed, static_cast<std::size_t>(seconds + 5) * 220);
    KeepSending(seconds);
    auto statistics = platform::GetTimerStatistics();
    int64_t sendingEnded = Now();  // what the stop itself writes is no tick's
    StopKeyer();

    // The first tick on the fast rate comes after the one that found the new divisor.
    std::size_t count = ticks.count.load();
    std::size_t first = 0;
    while (first < count && ticks.deadline[first] <= spedUp) ++first;
    ++first;
    // The place of a tick that ran on the grid of the first one.
    auto gridOf = [&](std::size_t tick) {
      return std::llround(static_cast<double>(ticks.deadline[tick] - ticks.deadline[first]) / FastTickNanoseconds);
    };
    std::vector<double> errors;
    std::vector<std::pair<int64_t, int64_t>> changes;  // time, place on the grid
    std::vector<std::pair<int64_t, std::size_t>> keyChanges;  // time, the tick that made it
    uint8_t keyLine = 0;
    for (const TraceLine& line : ReadTrace(trace)) {
      if (first >= count || line.nanoseconds < ticks.woke[first] || line.nanoseconds > sendingEnded) continue;
      auto after = std::upper_bound(ticks.woke.begin() + static_cast<std::ptrdiff_t>(first),
                                    ticks.woke.begin() + static_cast<std::ptrdiff_t>(count), line.nanoseconds);
      auto tick = static_cast<std::size_t>(after - ticks.woke.begin()) - 1;
      double ideal = static_cast<double>(ticks.deadline[first]) + static_cast<double>(gridOf(tick)) * FastTickNanoseconds;
      errors.push_back((static_cast<double>(line.nanoseconds) - ideal) / 1000.0);
      changes.emplace_back(line.nanoseconds, gridOf(tick));
      if ((line.value & 0x01) != keyLine) keyChanges.emplace_back(line.nanoseconds, tick);
      keyLine = line.value & 0x01;
    }
    // An element or gap lasts as many periods as ticks ran for it.
    int changedElements = 0;
    for (std::size_t i = 1; i < keyChanges.size(); ++i) {
      double lasted = static_cast<double>(keyChanges[i].first - keyChanges[i - 1].first) / FastTickNanoseconds;
      auto ticksRun = static_cast<double>(keyChanges[i].second - keyChanges[i - 1].second);
      if (std::llround(lasted) != std::llround(ticksRun)) ++changedElements;
    }
    int wholeTickErrors = 0;
    for (std::size_t i = 1; i < changes.size(); ++i) {
      double measured = static_cast<double>(changes[i].first - changes[i - 1].first);
      double expected = static_cast<double>(changes[i].second - changes[i - 1].second) * FastTickNanoseconds;
      if (std::abs(measured - expected) >= FastTickNanoseconds / 2) ++wholeTickErrors;
    }
    state.counters["changes"] = static_cast<double>(errors.size());
    state.counters["median_us"] = Percentile(errors, 0.5);
    state.counters["p99_us"] = Percentile(errors, 0.99);
    state.counters["max_us"] = Percentile(errors, 1.0);
    state.counters["missed_ticks"] = static_cast<double>(statistics.missedTicks);
    state.counters["idle_ticks"] = static_cast<double>(statistics.idleTicks);
    state.counters["whole_tick_errors"] = wholeTickErrors;
    state.counters["elements"] = static_cast<double>(keyChanges.size() > 0 ? keyChanges.size() - 1 : 0);
    state.counters["changed_elements"] = changedElements;
    state.counters["rt"] = statistics.realTimePriority ? 1 : 0;
  }
  std::filesystem::remove(trace);
}
BENCHMARK(KeyingAccuracy)
    ->ArgNames({"wpm", "realtime", "loaded"})
    ->ArgsProduct({{22, 40}, {1, 0}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void KeyToFirstElement(benchmark::State& state) {
  constexpr int Presses = 30;
  std::string trace = TracePath("zentclog-keyer-latency.trc");
  for (auto _ : state) {
    StartKeyer(trace, true, 22, 200 * 60);
    keyer::SetCwMessage(2, "E");
    std::vector<int64_t> pressed;
    for (int i = 0; i < Presses; ++i) {
      // Pressed at a different place of the 11-tick cycle each time.
      std::this_thread::sleep_for(std::chrono::microseconds(100'000 + 7'919 * i % 60'000));
      pressed.push_back(Now());
      keyer::SendMessage(platform::scan::F1 + 1);
      while (!keyer::SendBufferEmpty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    StopKeyer();
    std::vector<TraceLine> lines = ReadTrace(trace);
    std::vector<double> delays;
    std::size_t next = 0;
    for (int64_t at : pressed) {
      while (next < lines.size() && (lines[next].nanoseconds < at || (lines[next].value & 0x01) == 0)) ++next;
      if (next < lines.size()) delays.push_back(static_cast<double>(lines[next].nanoseconds - at) / 1e6);
    }
    state.counters["presses"] = static_cast<double>(delays.size());
    state.counters["median_ms"] = Percentile(delays, 0.5);
    state.counters["min_ms"] = Percentile(delays, 0.0);
    state.counters["max_ms"] = Percentile(delays, 1.0);
  }
  std::filesystem::remove(trace);
}
BENCHMARK(KeyToFirstElement)->Iterations(1)->Unit(benchmark::kSecond);

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void SendingCpu(benchmark::State& state) {
  bool sending = state.range(0) != 0;
  int seconds = MeasureSeconds(20) < 20 ? MeasureSeconds(20) : 20;
  std::string trace = TracePath("zentclog-keyer-cpu.trc");
  for (auto _ : state) {
    StartKeyer(trace, true, 40, static_cast<std::size_t>(seconds + 5) * 220);
    platform::SetTickLatenessObserver(nullptr);
    double before = ProcessCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    if (sending) {
      KeepSending(seconds);
    } else {
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = ProcessCpuSeconds() - before;
    StopKeyer();
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
  }
  std::filesystem::remove(trace);
}
BENCHMARK(SendingCpu)->ArgName("sending")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
