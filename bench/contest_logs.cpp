// All the logs of a contest of 8 bands x 2000 contacts, as the operator
// writes them after the contest: ADIF, EDI and Cabrillo over every band,
// then for each band the printable log with the country count and the
// report. The band loads between the bands are not counted. Reported in
// milliseconds (median and max over the repetitions), in all and by part.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "export/adif_export.h"
#include "export/cabrillo_export.h"
#include "export/edi_export.h"
#include "harness/must_write.h"
#include "harness/test_machine.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/totals.h"
#include "logger_fixtures.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "reports/print_log.h"
#include "reports/report_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string CountryFile() {
  std::ifstream file(ZENTCLOG_COUNTRY_FILE, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void AllLogs(benchmark::State& state) {
  harness::TestMachine machine;
  machine.WriteFile("BENCH.PAR", bench::ContestFile());
  for (int band = 1; band <= core::BandCount; ++band) {
    machine.WriteFile("BENCH." + std::string(core::BandTable[band].Label), bench::BandLog(2000));
  }
  machine.WriteFile("EU_CTY.DAT", CountryFile());

  std::map<std::string, std::vector<double>> samples;
  int repetitions = 0;
  for (auto _ : state) ++repetitions;
  machine.Run([&] {
    core::ResetContestHeader();
    core::ContestName = "BENCH";
    core::ReadContestHeader();
    for (int run = 0; run < repetitions * 10; ++run) {
      harness::MustWrite([](platform::FileWrites& writes) {
        for (auto name : {"BENCH.ADI", "BENCH.CBR"}) writes.Erase(name);
        for (int band = 1; band <= core::BandCount; ++band) {
          writes.Erase("BENCH_" + std::string(core::BandTable[band].Label) + ".EDI");
        }
      });
      Clock::duration total{};
      auto timed = [&](const std::string& part, auto work) {
        auto started = Clock::now();
        work();
        auto took = Clock::now() - started;
        total += took;
        samples[part].push_back(Milliseconds(took));
      };
      timed("adif", [] { harness::MustWrite(exports::ExportAdif); });
      timed("edi", [] { harness::MustWrite(exports::ExportEdi); });
      timed("cabrillo", [] {
        platform::PushText("7\r");  // CQ-VHF in the contest picker
        harness::MustWrite(exports::ExportCabrillo);
      });
      Clock::duration printing{}, countries{}, logFiles{}, reportFiles{};
      for (int band = 1; band <= core::BandCount; ++band) {
        core::CurrentBand = static_cast<uint8_t>(band);
        core::ClearTotals();
        core::AllocateLog();
        core::LoadBandLog();
        core::CurrentIndex = core::NextIndex;
        Clock::time_point started = Clock::now(), counted, printed;
        reports::CountCountriesForPrinting();
        counted = Clock::now();
        harness::MustWrite([&](platform::FileWrites& writes) { reports::WriteContestLogFile(writes); });
        printed = Clock::now();
        harness::MustWrite([&](platform::FileWrites& writes) { reports::WriteReport(writes); });
        printing += Clock::now() - started;
        countries += counted - started;
        logFiles += printed - counted;
        reportFiles += Clock::now() - printed;
      }
      total += printing;
      samples["printlog_8_bands"].push_back(Milliseconds(printing));
      samples["printlog_countries"].push_back(Milliseconds(countries));
      samples["printlog_log_files"].push_back(Milliseconds(logFiles));
      samples["printlog_report_files"].push_back(Milliseconds(reportFiles));
      samples["all"].push_back(Milliseconds(total));
    }
  });
  machine.WaitEnded(600000);
  for (auto& [part, values] : samples) {
    std::sort(values.begin(), values.end());
    state.counters[part + "_median_ms"] = values[values.size() / 2];
    state.counters[part + "_max_ms"] = values.back();
  }
}
BENCHMARK(AllLogs)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
