// Part of station_network: whole positions (the logger, each a process of
// its own) of one station on a local mosquitto that the benchmark starts
// (skipped without mosquitto).
//   StartTogether  six positions with 9999 contacts each in their band logs
//                  start at once on an empty broker (after a power cut on
//                  the hill): from the start until every position is in
//                  step holding the whole station (all_in_step_ms), and
//                  then a seventh, new position that joins the six: until
//                  it is in step holding all of theirs (late_join_ms; of
//                  that, until its program had started: late_join_started_ms).
// Each figure is the median of the runs, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "logbook/band_table.h"
#include "logbook/logbook_fixture.h"
#include "sample_report.h"
#include "shared_station/position_process.h"
#include "shared_station/test_broker.h"

namespace {

using Clock = std::chrono::steady_clock;
using shared_station::testing::PositionProcess;
using shared_station::testing::StationDirectories;
using shared_station::testing::TestBroker;

constexpr int Positions = 6;
constexpr int ContactsEach = 9999;
constexpr int Runs = 5;

// A band log of the given number of contacts, calls of this position only.
void WriteBandLog(const std::string& directory, int band, int contacts) {
  std::string log;
  log.reserve(static_cast<std::size_t>(contacts) * 58);
  for (int i = 1; i <= contacts; ++i) {
    std::string call = "S" + std::to_string(band) + "X" + std::to_string(i);
    log += core::testing::Bytes(core::testing::Contact(i, call, "CW ", "JO89XI", static_cast<int16_t>(100 + i % 500)));
  }
  std::ofstream(directory + "/TEST." + std::string(core::BandTable[band].Label), std::ios::binary) << log;
}

// The moment (ms on the steady clock) the position was first in step with
// that many contacts of the others; -1 when it never was.
double InStepAt(PositionProcess& position) {
  std::string answer = position.Answer();
  if (!answer.starts_with("at ") || answer.find(" instep 1 all 1") == std::string::npos) return -1;
  return std::stod(answer.substr(3));
}

double SinceEpoch(Clock::time_point moment) {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count());
}

void StartTogether(benchmark::State& state) {
  if (!TestBroker::Installed()) {
    state.SkipWithError("mosquitto is not installed");
    for (auto _ : state) {
    }
    return;
  }
  std::vector<double> together, joins, readies;
  for (auto _ : state) {
    for (int run = 0; run < Runs; ++run) {
      TestBroker broker;
      if (!broker.Start()) {
        state.SkipWithError("mosquitto did not start");
        return;
      }
      StationDirectories directories;
      std::vector<std::unique_ptr<PositionProcess>> positions;
      for (int band = 1; band <= Positions; ++band) {
        std::string directory = directories.Make(band);
        WriteBandLog(directory, band, ContactsEach);
        positions.push_back(std::make_unique<PositionProcess>(directory, broker.Address(), "P" + std::to_string(band)));
      }
      auto started = Clock::now();
      for (auto& position : positions) position->Launch();
      for (auto& position : positions) position->WaitReady();
      for (auto& position : positions) position->Send("waitinstep " + std::to_string((Positions - 1) * ContactsEach));
      double last = 0;
      for (auto& position : positions) {
        double at = InStepAt(*position);
        if (at < 0) state.SkipWithError("a position never got the whole station");
        last = std::max(last, at);
      }
      together.push_back(last - SinceEpoch(started));

      positions.push_back(std::make_unique<PositionProcess>(directories.Make(Positions + 1), broker.Address(), "NEW"));
      PositionProcess& joining = *positions.back();
      auto joined = Clock::now();
      joining.Launch();
      joining.WaitReady();
      readies.push_back(bench::Milliseconds(Clock::now() - joined));
      joining.Send("waitinstep " + std::to_string(Positions * ContactsEach));
      double at = InStepAt(joining);
      if (at < 0) state.SkipWithError("the new position never got the whole station");
      joins.push_back(at - SinceEpoch(joined));
      positions.clear();
    }
  }
  std::sort(together.begin(), together.end());
  std::sort(joins.begin(), joins.end());
  state.counters["all_in_step_ms"] = together[together.size() / 2];
  state.counters["all_in_step_max_ms"] = together.back();
  state.counters["late_join_ms"] = joins[joins.size() / 2];
  state.counters["late_join_max_ms"] = joins.back();
  std::sort(readies.begin(), readies.end());
  state.counters["late_join_started_ms"] = readies[readies.size() / 2];
}
BENCHMARK(StartTogether)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
