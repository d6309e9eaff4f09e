// Positions of one station through a local mosquitto that the benchmark
// starts on a free port (skipped without mosquitto). Reported in
// milliseconds, median and p99, and the joining position's memory.
//   ContactToCheck   from a contact stored at one position to its duplicate
//                    check counting it at another (the record published,
//                    through the broker, queued, applied by the foreground)
//   JoinStation      a position joining a station of 8 positions x 2000
//                    contacts: until its checks see every one of them
//   StartFromFile    the same position starting again without the broker:
//                    until NAME.STN gave it every contact back
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos_files.h"
#include "platform/foreground_events.h"
#include "platform/format.h"
#include "sample_report.h"
#include "shared_station/broker_link.h"
#include "shared_station/station.h"
#include "shared_station/test_broker.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

using bench::Milliseconds;
using bench::Report;

// Heap in use by this process in megabytes (what the station holds while
// it lives; the resident size would not shrink between runs).
double HeapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

core::QsoRecord Contact(int number, const std::string& call) {
  core::QsoRecord record = core::BlankRecord(number);
  record.Date = "261222";
  record.Utc = platform::FormatInt(1200 + number % 60, 4);
  record.Call = call;
  record.Rs = "599";
  record.Rr = "579";
  record.Nrr = platform::FormatInt(number % 1000, 3);
  record.Mode = "CW ";
  record.Loc = "JO89XI";
  record.Points = static_cast<int16_t>(100 + number % 700);
  return record;
}

struct Directory {
  std::string path;
  Directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
    platform::SetWorkingDirectory(path);
  }
  ~Directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

shared_station::BrokerSettings Local(const shared_station::testing::TestBroker& broker) {
  shared_station::BrokerSettings settings;
  settings.host = "127.0.0.1";
  settings.port = broker.Port();
  return settings;
}

// This thread is the foreground: it applies what arrived until done.
template <typename Done>
bool RunUntil(Done done, Clock::duration patience = 120s) {
  auto deadline = Clock::now() + patience;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    if (platform::RunForegroundEvents() == 0) std::this_thread::yield();
  }
  return true;
}

// A broker of the benchmark's own; without one the benchmark is skipped.
bool Started(benchmark::State& state, shared_station::testing::TestBroker& broker) {
  if (shared_station::testing::TestBroker::Installed() && broker.Start()) return true;
  state.SkipWithError("mosquitto is not installed or did not start");
  for (auto _ : state) {
  }
  return false;
}

std::unique_ptr<shared_station::Station> Position(const shared_station::testing::TestBroker& broker, const std::string& name) {
  auto station = std::make_unique<shared_station::Station>("BENCH", name, shared_station::MakeMosquittoLink(Local(broker), "zc-BENCH-" + name),
                                                nullptr);
  return station;
}

void ContactToCheck(benchmark::State& state) {
  shared_station::testing::TestBroker broker;
  Directory directory;
  if (!Started(state, broker)) return;
  auto sender = Position(broker, "144");
  auto checker = Position(broker, "432");
  sender->Start(2, 2);
  checker->Start(3, 2);
  RunUntil([&] { return sender->InStep() && checker->InStep(); });
  std::vector<double> samples;
  for (auto _ : state) {
    for (int number = 1; number <= 2000; ++number) {
      auto stored = Clock::now();
      sender->OwnContactStored(2, number, Contact(number, "SM" + std::to_string(number) + "X"));
      RunUntil([&] { return checker->ContactsOnBand(2).size() == static_cast<std::size_t>(number); });
      samples.push_back(Milliseconds(Clock::now() - stored));
    }
  }
  Report(state, samples);
  sender->Close(2s);
  checker->Close(0ms);
}
BENCHMARK(ContactToCheck)->Iterations(1)->Unit(benchmark::kMillisecond);

// 8 positions x 2000 contacts retained at the broker, as 8 positions that
// logged them would have left them.
void FillStation(const shared_station::testing::TestBroker& broker) {
  auto link = shared_station::MakeMosquittoLink(Local(broker), "zc-BENCH-fill");
  std::atomic<bool> up{false};
  shared_station::LinkCallbacks callbacks;
  callbacks.connected = [&] { up = true; };
  link->Start(callbacks, {});
  while (!up) std::this_thread::sleep_for(1ms);
  for (int p = 1; p <= 8; ++p) {
    std::string position = "P" + std::to_string(p);
    shared_station::BandCounts counts{};
    for (int number = 1; number <= 2000; ++number) {
      int band = 1 + (p - 1) % 8;
      shared_station::StationMessage message =
          shared_station::RecordMessage(position, band, number, Contact(number, position + "C" + std::to_string(number)));
      link->Publish(shared_station::TopicOf("BENCH", message), message.payload, true);
      counts[static_cast<std::size_t>(band)] = static_cast<uint16_t>(number);
    }
    shared_station::StationMessage manifest = shared_station::ManifestMessage(position, counts);
    link->Publish(shared_station::TopicOf("BENCH", manifest), manifest.payload, true);
  }
  link->Stop(120s);
}

void JoinStation(benchmark::State& state) {
  shared_station::testing::TestBroker broker;
  Directory directory;
  if (!Started(state, broker)) return;
  FillStation(broker);
  std::vector<double> joins, memory, restarts;
  for (auto _ : state) {
    for (int run = 0; run < 5; ++run) {
      std::filesystem::remove(directory.path + "/BENCH.STN");
      double before = HeapMegabytes();
      auto started = Clock::now();
      auto joining = Position(broker, "NEW");
      joining->LoadJournal();
      joining->Start(2, 2);
      bool all = RunUntil([&] {
        return joining->InStep() && joining->HoldsAllAnnounced() && joining->RemoteContactCount() == 16000;
      });
      if (!all) state.SkipWithError("the joining position did not get every contact");
      joins.push_back(Milliseconds(Clock::now() - started));
      memory.push_back(HeapMegabytes() - before);
      joining->Close(5s);
      joining.reset();

      // Again without the broker: everything from NAME.STN.
      broker.Stop();
      started = Clock::now();
      auto again = Position(broker, "NEW");
      again->LoadJournal();
      if (again->RemoteContactCount() != 16000) state.SkipWithError("NAME.STN did not give every contact back");
      restarts.push_back(Milliseconds(Clock::now() - started));
      again.reset();
      broker.Start();
    }
  }
  std::sort(memory.begin(), memory.end());
  state.counters["heap_MB"] = memory[memory.size() / 2];
  std::sort(restarts.begin(), restarts.end());
  state.counters["from_file_median_ms"] = restarts[restarts.size() / 2];
  Report(state, joins);
}
BENCHMARK(JoinStation)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
