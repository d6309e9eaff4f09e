// How late the keyer timer's ticks come, and what an idle timer costs.
//
// TimerLateness runs the timer at 200.3 Hz (divisor 5957) for 10 s and
// reports the lateness of every tick (wake time minus deadline) as median,
// p99, p99.9 and max in microseconds, with the ticks it had to skip, in
// normal and real-time scheduling, idle and with every CPU busy.
// IdleCpu reports the process's CPU time per second of a 200.3 Hz timer
// whose handler does what an idle keyer tick does.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/interrupts.h"
#include "platform/machine.h"
#include "platform/ports.h"
#include "platform/timer.h"

namespace {

constexpr int MeasureSeconds = 10;
std::vector<int64_t> lateness;
std::atomic<bool> recording{false};

void Record(int64_t nanoseconds) {
  if (recording.load(std::memory_order_relaxed) && lateness.size() < lateness.capacity()) lateness.push_back(nanoseconds);
}

// An idle keyer tick: count the cycle, acknowledge, hand every eleventh on.
platform::InterruptHandler previous = nullptr;
int cycle = 0;
void FastTick() {
  if (++cycle < 11) {
    platform::PortOut(0x20, 0x20);
  } else {
    cycle = 0;
    previous();
  }
}

void StartFastTimer(bool realTime) {
  platform::MachineConfig config;
  config.discoverDevices = false;
  config.audio = "none";
  config.timer = platform::TimerMode::Manual;
  platform::StartMachine(config);
  platform::AllowRealTimePriority(realTime);
  platform::StartTimer(platform::TimerMode::RealTime);
  previous = platform::GetVector(platform::TimerVector);
  platform::SetVector(platform::TimerVector, FastTick);
  platform::PortOut(0x40, 0x45);
  platform::PortOut(0x40, 0x17);
}

double Percentile(std::vector<int64_t> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return static_cast<double>(values[index]) / 1000.0;
}

void TimerLateness(benchmark::State& state) {
  bool realTime = state.range(0) != 0;
  bool loaded = state.range(1) != 0;
  std::atomic<bool> stopLoad{false};
  std::vector<std::thread> load;
  if (loaded) {
    for (unsigned i = 0; i < std::thread::hardware_concurrency(); ++i) {
      load.emplace_back([&] {
        volatile uint64_t x = 0;
        while (!stopLoad.load(std::memory_order_relaxed)) x = x + 1;
      });
    }
  }
  for (auto _ : state) {
    lateness.clear();
    lateness.reserve(MeasureSeconds * 250);
    StartFastTimer(realTime);
    platform::SetTickLatenessObserver(Record);
    auto before = platform::GetTimerStatistics();
    recording = true;
    std::this_thread::sleep_for(std::chrono::seconds(MeasureSeconds));
    recording = false;
    auto after = platform::GetTimerStatistics();
    platform::SetTickLatenessObserver(nullptr);
    platform::StopMachine();
    state.counters["ticks"] = static_cast<double>(after.ticks - before.ticks);
    state.counters["missed"] = static_cast<double>(after.missedTicks - before.missedTicks);
    state.counters["rt"] = after.realTimePriority ? 1 : 0;
    state.counters["median_us"] = Percentile(lateness, 0.5);
    state.counters["p99_us"] = Percentile(lateness, 0.99);
    state.counters["p999_us"] = Percentile(lateness, 0.999);
    state.counters["max_us"] = Percentile(lateness, 1.0);
  }
  stopLoad = true;
  for (auto& thread : load) thread.join();
  platform::AllowRealTimePriority(true);
}
BENCHMARK(TimerLateness)
    ->ArgNames({"realtime", "loaded"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void IdleCpu(benchmark::State& state) {
  for (auto _ : state) {
    StartFastTimer(true);
    double before = ProcessCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(MeasureSeconds));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = ProcessCpuSeconds() - before;
    platform::StopMachine();
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / seconds;
  }
}
BENCHMARK(IdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
