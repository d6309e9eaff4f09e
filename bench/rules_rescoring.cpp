// Rescoring a contest of 8 bands x 2000 contacts after the rules changed:
// the screen's score (the current band from memory, the other seven from
// their files, as the live score does after RULES) and the claim of the
// whole contest (every band from its file, as PRINTLOG and CABRILLO claim).
// For each shipped rules file of a kind: the km alone (IARU_R1), points by
// band times the grids of all bands (ARRL_JUN), km times a band factor with
// a bonus for each square (NAC). Reported in milliseconds, median and max:
// the screen's rescoring (median_ms), the claim (claim_*), and apart from
// them the choice itself (choose_median_ms: the file read and checked, and
// its copy NAME.RLS written and synced to the disk). NewContact*: what the
// rules add to a new contact's completion (the score grown by it and its
// points), median over 500 contacts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/test_machine.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/totals.h"
#include "logger_fixtures.h"
#include "platform/format.h"
#include "reports/band_score.h"
#include "rules/chosen_rules.h"
#include "rules/live_score.h"
#include "sample_report.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string ShareFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(ZENTCLOG_SHARE_DIR) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Rescore(benchmark::State& state, const char* rulesName) {
  harness::TestMachine machine;
  machine.WriteFile("BENCH.PAR", bench::ContestFile());
  for (int band = 1; band <= core::BandCount; ++band) {
    machine.WriteFile("BENCH." + std::string(core::BandTable[band].Label), bench::BandLog(2000));
  }
  for (const char* name : {"IARU_R1", "ARRL_JUN", "NAC"}) machine.WriteFile(std::string(name) + ".RUL", ShareFile(std::string(name) + ".RUL"));

  int repetitions = 0;
  for (auto _ : state) ++repetitions;
  std::vector<double> screen, claim, choose;
  int64_t shown = 0, claimed = 0;
  machine.Run([&] {
    core::ResetContestHeader();
    core::ContestName = "BENCH";
    core::ReadContestHeader();
    core::CurrentBand = 2;
    core::ClearTotals();
    core::AllocateLog();
    core::LoadBandLog();
    for (int run = 0; run < repetitions * 20; ++run) {
      // Other rules, then these again: everything is scored afresh.
      std::string error;
      (void)rules::Choose(run % 2 == 0 ? "IARU_R1" : "NAC", error);
      auto started = Clock::now();
      if (!rules::Choose(rulesName, error)) return;
      auto chosen = Clock::now();
      shown = rules::ScreenScore();
      screen.push_back(bench::Milliseconds(Clock::now() - chosen));
      choose.push_back(bench::Milliseconds(chosen - started));
      started = Clock::now();
      claimed = reports::ClaimOfContest(core::CurrentBand, core::LoggedContacts()).Claim.Score;
      claim.push_back(bench::Milliseconds(Clock::now() - started));
    }
  });
  machine.WaitEnded(600000);
  bench::Report(state, screen);
  std::sort(claim.begin(), claim.end());
  state.counters["claim_median_ms"] = claim[claim.size() / 2];
  state.counters["claim_max_ms"] = claim.back();
  std::sort(choose.begin(), choose.end());
  state.counters["choose_median_ms"] = choose[choose.size() / 2];
  state.counters["score"] = static_cast<double>(shown);
  state.counters["claimed"] = static_cast<double>(claimed);
}

// What the rules add to the completion of a new contact on a band of 2000
// (the other seven bands of 2000 scored): the screen's score grown by the
// contact and its points for the column, as CompleteContact asks for them.
void NewContact(benchmark::State& state, const char* rulesName) {
  harness::TestMachine machine;
  machine.WriteFile("BENCH.PAR", bench::ContestFile());
  for (int band = 1; band <= core::BandCount; ++band) {
    machine.WriteFile("BENCH." + std::string(core::BandTable[band].Label), bench::BandLog(2000));
  }
  machine.WriteFile(std::string(rulesName) + ".RUL", ShareFile(std::string(rulesName) + ".RUL"));
  int repetitions = 0;
  for (auto _ : state) ++repetitions;
  std::vector<double> samples;
  machine.Run([&] {
    core::ResetContestHeader();
    core::ContestName = "BENCH";
    core::ReadContestHeader();
    core::CurrentBand = 2;
    core::ClearTotals();
    core::AllocateLog();
    core::LoadBandLog();
    std::string error;
    if (!rules::Choose(rulesName, error)) return;
    (void)rules::ScreenScore();
    std::string log = bench::BandLog(repetitions * 500);
    for (int i = 0; i < repetitions * 500 && core::LogHasRoom(); ++i) {
      int index = core::NextIndex;
      core::MakeRoomFor(index);
      std::memcpy(&core::Record(index), log.data() + static_cast<std::size_t>(i) * sizeof(core::QsoRecord),
                  sizeof(core::QsoRecord));
      core::Record(index).Nr = platform::FormatInt(index, 4);
      ++core::NextIndex;
      auto started = Clock::now();
      benchmark::DoNotOptimize(rules::ScreenScore());
      benchmark::DoNotOptimize(rules::ScoreOfContact(index));
      samples.push_back(bench::Milliseconds(Clock::now() - started));
    }
  });
  machine.WaitEnded(600000);
  bench::Report(state, samples);
}

void NewContactRegionOne(benchmark::State& state) { NewContact(state, "IARU_R1"); }
void NewContactArrlJune(benchmark::State& state) { NewContact(state, "ARRL_JUN"); }
void NewContactNac(benchmark::State& state) { NewContact(state, "NAC"); }
BENCHMARK(NewContactRegionOne)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(NewContactArrlJune)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(NewContactNac)->Iterations(1)->Unit(benchmark::kMillisecond);

void RegionOne(benchmark::State& state) { Rescore(state, "IARU_R1"); }
void ArrlJune(benchmark::State& state) { Rescore(state, "ARRL_JUN"); }
void Nac(benchmark::State& state) { Rescore(state, "NAC"); }
BENCHMARK(RegionOne)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ArrlJune)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Nac)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
