// zentclog --import of earlier contests' EDI files into CALL_LOC.DAT.
//
// Import/files:200/entries:9000/new_percent:30 is the case of the figure:
// 200 EDI files of 250 contacts each (50 000 in all, on 144, 432 and 1296
// MHz) into a database of 9 000 entries; seven of ten contacts are
// stations of the database, three new ones (15 000 new entries). Each
// iteration starts from the same database and reads the files from disk,
// as the command does. peak_heap_kB is the most heap the import held above
// what was held before it; entries_after is the size of the database it
// wrote. The cases of known stations only (20 or 200 files, 9 000 or
// 18 000 entries) show that the heap follows the database, not the number
// of files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "history/import.h"
#include "logger_fixtures.h"
#include "platform/dos_files.h"
#include "platform/report_lines.h"
#include "refdata/call_loc_database.h"

namespace {

// The heap in use, counted by this program's operator new and delete.
std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

void* Allocate(std::size_t size) {
  void* block = std::malloc(size + sizeof(std::max_align_t));
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  std::size_t now = heapInUse += size;
  std::size_t peak = heapPeak.load();
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void Release(void* pointer) {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
  heapInUse -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

std::string Directory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

struct Station {
  std::string call, locator;
};

void Import(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const int entries = static_cast<int>(state.range(1));
  const int newPercent = static_cast<int>(state.range(2));
  const int contactsPerFile = 250;
  std::string directory = Directory();
  platform::SetWorkingDirectory(directory);

  std::mt19937 random(3);
  std::vector<Station> known;
  std::string database;
  for (int i = 0; i < entries; ++i) {
    Station station{bench::RandomCall(random), bench::RandomLocator(random)};
    database += refdata::PadCall(station.call) + station.locator + '\x02' + "\r\n";
    known.push_back(std::move(station));
  }
  const char* bands[] = {"144 MHz", "432 MHz", "1,3 GHz"};
  history::ImportOptions options;
  for (int f = 0; f < files; ++f) {
    std::string text = "[REG1TEST;1]\r\nTName=Bench\r\nPCall=OK2XY\r\nPWWL=JN89AA\r\nPBand=" +
                       std::string(bands[f % 3]) + "\r\n[Remarks]\r\n[QSORecords;" + std::to_string(contactsPerFile) + "]\r\n";
    for (int q = 0; q < contactsPerFile; ++q) {
      Station station = static_cast<int>(random() % 100) >= newPercent ? known[random() % known.size()]
                                          : Station{bench::RandomCall(random), bench::RandomLocator(random)};
      text += "2501" + std::to_string(10 + f % 18) + ";1" + std::to_string(100 + q % 60) + ";" + station.call +
              ";1;59;001;59;001;;" + station.locator + ";123;;;;\r\n";
    }
    text += "[END;OK2XY]\r\n";
    std::string path = directory + "/C" + std::to_string(f) + ".EDI";
    WriteFile(path, text);
    options.files.push_back(path);
  }

  class CountingReport : public platform::ReportLines {
   public:
    void Line(std::string_view text) override { last = text; }
    void Progress(std::string_view) override {}
    std::string last;
  } report;
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WriteFile(directory + "/CALL_LOC.DAT", database);
    std::size_t before = heapInUse.load();
    heapPeak = before;
    state.ResumeTiming();
    benchmark::DoNotOptimize(history::RunImport(options, report));
    state.PauseTiming();
    peak = std::max(peak, heapPeak.load() - before);
    state.ResumeTiming();
  }
  state.counters["contacts"] = files * contactsPerFile;
  state.counters["peak_heap_kB"] = static_cast<double>(peak) / 1024;
  // "CALL_LOC.DAT now holds N entries; ..."
  std::string held = report.last.substr(report.last.find("holds ") + 6);
  state.counters["entries_after"] = std::atof(held.c_str());
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}
BENCHMARK(Import)
    ->ArgNames({"files", "entries", "new_percent"})
    ->Args({200, 9000, 30})
    ->Args({200, 9000, 0})
    ->Args({20, 9000, 0})
    ->Args({200, 18000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }

BENCHMARK_MAIN();
