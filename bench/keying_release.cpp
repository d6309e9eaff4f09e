// The transmitter after the program dies: zentclog keys a CQ on COM1 into
// a trace in a pseudo-terminal; as soon as the key is down the program is
// killed (SIGKILL: nothing of it runs; SIGSEGV: its crash handler runs),
// and the time is taken from the signal to the first trace line with key
// and PTT released (SIGKILL: the keying guardian's). 30 deaths each;
// reported as median, p99 and max in milliseconds.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_program.h"
#include "sample_report.h"

namespace {

namespace fs = std::filesystem;

constexpr int Deaths = 30;
constexpr unsigned KeyAndPtt = 0x03;

int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Line {
  int64_t ns;
  unsigned value;
};

std::vector<Line> Trace(const fs::path& path) {
  std::vector<Line> lines;
  std::ifstream in(path);
  for (std::string text; std::getline(in, text);) {
    std::istringstream words(text);
    int64_t ns = 0;
    std::string reg, value;
    if (words >> ns >> reg >> value) lines.push_back({ns, static_cast<unsigned>(std::stoul(value, nullptr, 16))});
  }
  return lines;
}

template <typename Condition>
bool PumpUntil(bench::PtyProgram& program, Condition condition, int timeoutMs) {
  return program.WaitFor([&](const terminal::TerminalScreenModel&) { return condition(); }, timeoutMs);
}

// One death: the delay from the signal to the release, in ms (-1: none came).
double OneDeath(const fs::path& directory, int signalNumber) {
  fs::path trace = directory / "KEY.TRC";
  fs::remove(trace);
  bench::PtyProgram program({"--com1=trace:" + trace.string(), "--dir=" + directory.string(), "--audio=none", "TEST"},
                            {});
  auto keyed = [&] {
    for (const Line& line : Trace(trace)) {
      if ((line.value & KeyAndPtt) == KeyAndPtt) return true;
    }
    return false;
  };
  if (!PumpUntil(program, [&] { return !Trace(trace).empty(); }, 30000)) return -1;
  program.Write("\x1bOP");  // F1: the CQ
  if (!PumpUntil(program, keyed, 30000)) return -1;
  int64_t killed = MonotonicNs();
  kill(program.Pid(), signalNumber);
  double delay = -1;
  PumpUntil(
      program,
      [&] {
        for (const Line& line : Trace(trace)) {
          if (line.ns >= killed && (line.value & KeyAndPtt) == 0) {
            delay = static_cast<double>(line.ns - killed) / 1e6;
            return true;
          }
        }
        return false;
      },
      10000);
  return delay;
}

void Release(benchmark::State& state, int signalNumber) {
  std::string pattern = (fs::temp_directory_path() / "zentclog-release-XXXXXX").string();
  fs::path directory = mkdtemp(pattern.data());
  std::ofstream(directory / "TEST.PAR", std::ios::binary)
      << "SM5ABC\r\nJO89XI\r\nSM5ABC\r\nHOME 1\r\nHILL 2\r\nSINGLE-OP\r\n1020\r\n0\r\nAU\r\n2\r\nTEST CONTEST\r\n";
  std::ofstream(directory / "DEFAULT.SET", std::ios::binary)
      << "22\r\n0\r\n1\r\nTRUE\r\nTRUE\r\n500\r\nFALSE\r\n 1.0000000000E+00\r\n600\r\nFALSE\r\n0\r\n"
         "CQ TEST %5 %5\r\n%2%3\r\nTU %5\r\n%5\r\n\r\n%4\r\nQRZ? %5\r\nCL?\r\nSRI QSO B4\r\n%1 %2%3 %4\r\n";
  std::vector<double> samples;
  for (auto _ : state) {
    for (int i = 0; i < Deaths; ++i) {
      double delay = OneDeath(directory, signalNumber);
      if (delay < 0) {
        state.SkipWithError("no release after the signal");
        break;
      }
      samples.push_back(delay);
    }
  }
  fs::remove_all(directory);
  if (!samples.empty()) bench::Report(state, samples);
}

void ReleaseAfterSigkill(benchmark::State& state) { Release(state, SIGKILL); }
void ReleaseAfterSigsegv(benchmark::State& state) { Release(state, SIGSEGV); }

BENCHMARK(ReleaseAfterSigkill)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReleaseAfterSigsegv)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
