#pragma once
// How the benchmarks that time one thing many times report it: each sample
// in milliseconds, and the median, p99 and max of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

inline double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

inline void Report(benchmark::State& state, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p99_ms"] = samples[static_cast<std::size_t>(0.99 * static_cast<double>(samples.size() - 1))];
  state.counters["max_ms"] = samples.back();
}

}  // namespace bench
