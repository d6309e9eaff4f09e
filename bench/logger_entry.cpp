// The entry line with realistic files: a 144 MHz log of 2000 contacts and a
// database of 9000 entries. Reported in milliseconds (median and p99 over
// many repetitions); the program runs on the headless machine, timed from
// the keys given to the foreground waiting for the next key.
//   Startup          start-up to the main screen waiting in the call field
//   InstantCheckKey  one key typed into the call field with CHK on
//   LeaveCallField   Enter in the call field: duplicate check and lookup
//   ListPartialMatches  the same on "DL" over 2000 and 9999 contacts: a few
//                    hundred partial matches listed below the log
//   CompleteContact  Enter in the locator field of a new contact (1000 logged),
//                    by the default rules and by rules files of every kind
//                    (0 IARU_R1 as none chosen, 1 ARRL_JUN, 2 NAC)
//   SyncOneRecord    what the sync of a stored contact costs on this disk
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/contest_rules.h"
#include "app/startup.h"
#include "harness/keys.h"
#include "harness/test_machine.h"
#include "logger_fixtures.h"
#include "sample_report.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace keys = harness::keys;

using bench::Milliseconds;
using bench::Report;

struct Logger {
  harness::TestMachine machine;
  explicit Logger(int contacts) {
    machine.WriteFile("BENCH.PAR", bench::ContestFile());
    machine.WriteFile("BENCH.144", bench::BandLog(contacts));
    machine.WriteFile("CALL_LOC.DAT", bench::Database(9000));
  }
  Clock::duration Start() {
    auto started = Clock::now();
    machine.Run([] { core::StartUp(std::string("BENCH")); });
    machine.WaitIdle(60000);
    return Clock::now() - started;
  }
  template <typename Keys>
  Clock::duration Timed(Keys keysIn) {
    auto started = Clock::now();
    keysIn();
    machine.WaitIdle(60000);
    return Clock::now() - started;
  }
};

void Startup(benchmark::State& state) {
  std::vector<double> samples;
  for (auto _ : state) {
    for (int run = 0; run < 20; ++run) {
      Logger logger(2000);
      samples.push_back(Milliseconds(logger.Start()));
    }
  }
  Report(state, samples);
}
BENCHMARK(Startup)->Iterations(1)->Unit(benchmark::kMillisecond);

void InstantCheckKey(benchmark::State& state) {
  Logger logger(1999);
  logger.Start();
  logger.machine.Type("CHK");
  logger.machine.Press(keys::Enter);
  logger.machine.WaitIdle();
  std::vector<double> samples;
  for (auto _ : state) {
    for (int round = 0; round < 100; ++round) {
      for (char c : std::string("DL1A")) samples.push_back(Milliseconds(logger.Timed([&] { logger.machine.Type(std::string(1, c)); })));
      for (int k = 0; k < 4; ++k) samples.push_back(Milliseconds(logger.Timed([&] { logger.machine.Press(keys::Backspace); })));
    }
  }
  Report(state, samples);
}
BENCHMARK(InstantCheckKey)->Iterations(1)->Unit(benchmark::kMillisecond);

void LeaveCallField(benchmark::State& state) {
  Logger logger(1999);
  logger.Start();
  std::vector<double> samples;
  for (auto _ : state) {
    for (int round = 0; round < 300; ++round) {
      logger.machine.Type("SM7QQ");
      logger.machine.WaitIdle();
      samples.push_back(Milliseconds(logger.Timed([&] { logger.machine.Press(keys::Enter); })));
      logger.machine.Press(keys::Tab);  // back to the call field
      logger.machine.Press(keys::Backspace, 5);
      logger.machine.WaitIdle();
    }
  }
  Report(state, samples);
}
BENCHMARK(LeaveCallField)->Iterations(1)->Unit(benchmark::kMillisecond);

void ListPartialMatches(benchmark::State& state) {
  Logger logger(static_cast<int>(state.range(0)));
  logger.Start();
  std::vector<double> samples;
  for (auto _ : state) {
    for (int round = 0; round < 300; ++round) {
      logger.machine.Type("DL");
      logger.machine.WaitIdle();
      samples.push_back(Milliseconds(logger.Timed([&] { logger.machine.Press(keys::Enter); })));
      logger.machine.Press(keys::Tab);
      logger.machine.Press(keys::Backspace, 2);
      logger.machine.WaitIdle();
    }
  }
  Report(state, samples);
}
BENCHMARK(ListPartialMatches)->ArgName("contacts")->Arg(2000)->Arg(9999)->Iterations(1)->Unit(benchmark::kMillisecond);

std::string ShareFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(ZENTCLOG_SHARE_DIR) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void CompleteContact(benchmark::State& state) {
  Logger logger(1000);
  const char* names[] = {"", "ARRL_JUN", "NAC"};
  std::string rulesName = names[state.range(0)];
  if (!rulesName.empty()) logger.machine.WriteFile(rulesName + ".RUL", ShareFile(rulesName + ".RUL"));
  core::RulesFromCommandLine = rulesName;
  logger.Start();
  core::RulesFromCommandLine.clear();
  std::vector<double> samples;
  for (auto _ : state) {
    for (int round = 0; round < 300; ++round) {
      logger.machine.Type("ZZ" + std::to_string(round));
      logger.machine.Press(keys::Enter, 3);
      logger.machine.Type("001");
      logger.machine.Press(keys::Enter);
      logger.machine.Type("JO62QM");
      logger.machine.WaitIdle();
      samples.push_back(Milliseconds(logger.Timed([&] { logger.machine.Press(keys::Enter); })));
    }
  }
  Report(state, samples);
}
BENCHMARK(CompleteContact)->ArgName("rules")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

void SyncOneRecord(benchmark::State& state) {
  harness::TestMachine machine;
  int fd = open(machine.PathOf("SYNC.144").c_str(), O_RDWR | O_CREAT, 0644);
  char record[58] = {};
  std::vector<double> withSync, withoutSync;
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      auto started = Clock::now();
      (void)!pwrite(fd, record, sizeof record, i * 58);
      withoutSync.push_back(Milliseconds(Clock::now() - started));
      started = Clock::now();
      (void)!pwrite(fd, record, sizeof record, i * 58);
      fdatasync(fd);
      withSync.push_back(Milliseconds(Clock::now() - started));
    }
  }
  close(fd);
  std::sort(withSync.begin(), withSync.end());
  std::sort(withoutSync.begin(), withoutSync.end());
  state.counters["write_median_ms"] = withoutSync[withoutSync.size() / 2];
  state.counters["write_sync_median_ms"] = withSync[withSync.size() / 2];
  state.counters["write_sync_p99_ms"] = withSync[withSync.size() * 99 / 100];
}
BENCHMARK(SyncOneRecord)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
