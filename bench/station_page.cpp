// The station page's figures, on a contest of 8 bands x 2000 contacts:
//   PublishAfterStore  the foreground's cost of the snapshot after a stored
//                      contact (a 2000-contact current band): median, p99
//   ServePageAndData   the page, its script and style, the data and the
//                      picked band's map and rate graph over HTTP on
//                      loopback, right after a contact changed one band
//                      (one band scored again) and cold (every band):
//                      median and p99 of the whole set
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "harness/test_machine.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "logger_fixtures.h"
#include "platform/format.h"
#include "platform/host_files.h"
#include "platform/sockets.h"
#include "web/http_client.h"
#include "web/http_server.h"
#include "web/page_server.h"
#include "web/snapshot_publisher.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<core::QsoRecord> Records(int contacts, unsigned seed) {
  std::string bytes = bench::BandLog(contacts);
  std::vector<core::QsoRecord> records(static_cast<std::size_t>(contacts));
  std::memcpy(static_cast<void*>(records.data()), bytes.data(), bytes.size());
  // Times over a 24-hour contest, so the rates have every hour.
  std::mt19937 random(seed);
  for (std::size_t i = 0; i < records.size(); ++i) {
    int minute = static_cast<int>(i * 1440 / records.size());
    records[i].Date = minute < 720 ? "221226" : "231226";
    records[i].Utc = platform::FormatInt((minute / 60 + 12) % 24 * 100 + minute % 60, 4);
    if (records[i].Utc.View()[0] == ' ') records[i].Utc = "0" + std::string(records[i].Utc.View().substr(1));
  }
  (void)random;
  return records;
}

std::shared_ptr<web::StationSnapshot> FullContest() {
  auto snapshot = std::make_shared<web::StationSnapshot>();
  snapshot->contest = {"BENCH", "SM5ABC", "JO89XI", "", 2};
  for (int band = 1; band <= core::BandCount; ++band) {
    snapshot->bands[static_cast<std::size_t>(band)].own =
        std::make_shared<const std::vector<core::QsoRecord>>(Records(2000, static_cast<unsigned>(band)));
  }
  return snapshot;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

void PublishAfterStore(benchmark::State& state) {
  harness::TestMachine machine;  // the platform, for the band log files (none here)
  core::AllocateLog();
  std::vector<core::QsoRecord> records = Records(2000, 2);
  core::MakeRoomFor(2000);
  for (int i = 1; i <= 2000; ++i) core::Record(i) = records[static_cast<std::size_t>(i - 1)];
  core::NextIndex = 2001;
  core::CurrentIndex = 2001;
  web::SnapshotBox box;
  web::SnapshotPublisher publisher(box);
  publisher.PublishAll();
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = Clock::now();
    publisher.CurrentBandStored();
    publisher.Follow(false);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["contacts_on_the_band"] = static_cast<double>(box.Current()->bands[2].own->size());
}
BENCHMARK(PublishAfterStore)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void ServePageAndData(benchmark::State& state, bool cold) {
  web::SnapshotBox box;
  std::string problem;
  std::string text, error;
  auto outlines = std::make_shared<station_view::Outlines>();
  if (platform::ReadHostFile(ZENTCLOG_OUTLINES, text, error)) {
    int skipped = 0;
    *outlines = station_view::ParseOutlines(text, skipped);
  }
  // The benchmark asks far more often than a page does.
  web::PageServer pages(box, outlines, "", true, {1e9, 1e9});
  int fd = platform::ListenTcp({"127.0.0.1", 0}, error);
  int port = platform::LocalPort(fd);
  web::HttpServer server(fd, pages);
  if (!server.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::shared_ptr<web::StationSnapshot> contest = FullContest();
  uint64_t version = 0;
  std::vector<double> millis;
  for (auto _ : state) {
    // A new contact on 144 MHz (or, cold, every band new).
    auto next = cold ? FullContest() : std::make_shared<web::StationSnapshot>(*contest);
    auto band = std::make_shared<std::vector<core::QsoRecord>>(*contest->bands[2].own);
    band->back().Nrr = platform::FormatInt(static_cast<int>(version % 999), 3);
    next->bands[2].own = band;
    next->version = ++version;
    box.Publish(next);
    contest = next;
    auto start = Clock::now();
    std::size_t bytes = 0;
    for (const char* path : {"/", "/page.js", "/page.css", "/data.json", "/map/144.svg", "/rates/144.svg"}) {
      web::testing::RawAnswer answer = web::testing::Get(port, path);
      if (answer.status != 200) state.SkipWithError(path);
      bytes += answer.body.size();
    }
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    state.counters["bytes"] = static_cast<double>(bytes);
  }
  server.Stop();
  state.counters["median_ms"] = Percentile(millis, 0.5);
  state.counters["p99_ms"] = Percentile(millis, 0.99);
}
BENCHMARK_CAPTURE(ServePageAndData, one_band_changed, false)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ServePageAndData, every_band_new, true)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
