// Alt-C and Alt-D at their largest.
//
// CountriesWorked runs ShowCountriesWorked (read EU_CTY.DAT, count, show the
// progress after every contact and the list) over 2000 contacts with a
// table of the full 599 prefixes: share/EU_CTY.DAT with filler lines in
// front, so that every call is compared with all of them. Half the calls
// are real European ones, half match no prefix (the longest search).
// DatabaseSearch is the scan of Alt-D (FindDatabaseEntries) over 9000
// entries, for a call prefix and for a locator prefix.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "refdata/call_loc_database.h"
#include "refdata/country_table.h"
#include "refdata/search_database.h"
#include "screen/main_layout.h"
#include "screen/window_stack.h"

namespace {

// A machine on a temporary working directory with the manual timer.
class BenchMachine {
 public:
  BenchMachine() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-bench-XXXXXX").string();
    directory_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
    platform::MachineConfig config;
    config.timer = platform::TimerMode::Manual;
    config.workingDirectory = directory_;
    config.discoverDevices = false;
    config.audio = "none";
    platform::StartMachine(config);
    screen::InitWindowStack();
    core::ContestName = "BENCH";
  }
  ~BenchMachine() {
    platform::StopMachine();
    std::error_code ignored;
    if (directory_ != ".") std::filesystem::remove_all(directory_, ignored);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(directory_ + "/" + name, std::ios::binary) << bytes;
  }

 private:
  std::string directory_;
};

std::string SharedCountryTable() {
  std::ifstream in(std::string(ZENTCLOG_SHARE_DIR) + "/EU_CTY.DAT", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void CountriesWorked(benchmark::State& state) {
  BenchMachine machine;
  std::string table = SharedCountryTable();
  std::size_t prefixes = 0;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != '#') prefixes += static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) - 1;
  }
  std::string filler;
  for (std::size_t i = prefixes; i < refdata::CountryTableCapacity; ++i) filler += "ZZZ,Q" + std::to_string(i) + ",\r\n";
  machine.Write("EU_CTY.DAT", filler + table);

  const char* calls[] = {"SM5ABC", "OH2BH", "DL1ABC/P", "G4ABC", "UA3ABC", "OK1KKK", "9A2AB", "EA8ABC",
                         "1B2XYZ", "XX9XX"};
  core::AllocateLog();
  for (int i = 1; i <= 2000; ++i) {
    core::Record(i).Call = i % 2 == 0 ? calls[i / 2 % 8] : calls[8 + i / 2 % 2];
    core::Record(i).Loc = "JO89XI";
  }
  core::NextIndex = 2001;
  screen::MakeLogWindowCurrent();
  for (auto _ : state) refdata::ShowCountriesWorked();
  state.counters["prefixes"] = static_cast<double>(refdata::CountryTableCapacity);
  state.counters["countries"] = refdata::CountriesWorked.Number;
}
BENCHMARK(CountriesWorked)->Unit(benchmark::kMillisecond);

void DatabaseSearch(benchmark::State& state, const char* text) {
  using namespace refdata;
  CallLocDatabase.assign(DbCapacity + 1, CallLocEntry{});
  DbLoaded = true;
  for (uint16_t i = 1; i <= DbCapacity; ++i) {
    std::string call = (i % 3 == 0 ? "SM" : i % 3 == 1 ? "DL" : "OH") + std::to_string(i % 10) + "A" +
                       std::string(1, static_cast<char>('A' + i % 26)) + std::string(1, static_cast<char>('A' + i / 26 % 26));
    std::string loc = std::string("JO") + static_cast<char>('0' + i % 10) + static_cast<char>('0' + i / 10 % 10) + "AA";
    CallLocDatabase[i] = PadCall(call) + loc + static_cast<char>(2);
  }
  DbCount = DbCapacity;
  std::size_t hits = 0;
  for (auto _ : state) {
    auto found = FindDatabaseEntries(text);
    hits = found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["entries"] = DbCount;
  state.counters["hits"] = static_cast<double>(hits);
  ResetDatabase();
}
BENCHMARK_CAPTURE(DatabaseSearch, call_prefix_SM5, "SM5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DatabaseSearch, locator_prefix_JO89, "JO89")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DatabaseSearch, no_hit, "QQ")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
