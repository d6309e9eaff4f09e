// The real program in a pseudo-terminal of 80 x 25, on the benchmark's
// contest files (a 144 MHz log of 2000 contacts, a database of 9000
// entries), with the 200.3 Hz timer and the clock running:
//   IdleInEntryLine  nothing typed for 60 s (ZENTCLOG_IDLE_BENCH_SECONDS), alone
//                    and with the station page (--web) that no browser asks:
//                    wake-ups per second of the whole process (voluntary and
//                    involuntary context switches of all its threads, from
//                    /proc), CPU of one core, bytes per second to the
//                    terminal, resident memory; each thread on stderr
//   LeaveCallField   Enter in the call field, then at once "7" for the
//                    report: the time until the "7" shows in the report
//                    field and the bytes the terminal received for it, for a
//                    new call, a duplicate and "DL" (a few hundred partial
//                    matches, over 2000 and 9999 contacts), and for a new
//                    call with the station page served to ten slow clients
//                    that send a byte at a time (a slowloris); medians
// ZENTCLOG_BENCH_BINARY runs another build of zentclog (to compare).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "logger_fixtures.h"
#include "web/http_client.h"
#include "terminal_screen_model.h"

namespace {

using Clock = std::chrono::steady_clock;

int IdleSeconds() {
  const char* text = std::getenv("ZENTCLOG_IDLE_BENCH_SECONDS");
  int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 60;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// One thread of the process as /proc shows it.
struct ThreadFigures {
  std::string name;
  long wakeUps = 0;       // voluntary + involuntary context switches
  int64_t cpuNanoseconds = 0;
};

std::vector<std::pair<std::string, ThreadFigures>> ThreadsOf(pid_t pid) {
  std::vector<std::pair<std::string, ThreadFigures>> threads;
  std::string taskDirectory = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = opendir(taskDirectory.c_str());
  if (tasks == nullptr) return threads;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::string task = taskDirectory + "/" + entry->d_name;
    ThreadFigures figures;
    std::getline(std::ifstream(task + "/comm"), figures.name);
    std::ifstream status(task + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        figures.wakeUps += std::stol(line.substr(line.find(':') + 1));
      }
    }
    std::ifstream(task + "/schedstat") >> figures.cpuNanoseconds;
    threads.emplace_back(entry->d_name, figures);
  }
  closedir(tasks);
  std::sort(threads.begin(), threads.end(), [](const auto& a, const auto& b) { return std::stol(a.first) < std::stol(b.first); });
  return threads;
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// The first call of the benchmark's band log: logged, so a duplicate.
std::string FirstLoggedCall(const std::string& bandLog) {
  core::QsoRecord record;
  std::memcpy(&record, bandLog.data(), sizeof record);
  return record.Call.Str();
}

// zentclog on the benchmark's files in a pseudo-terminal, read back
// through a model of the terminal's screen.
class Logger {
 public:
  // extra: one more option (the station page's --web=).
  explicit Logger(const std::filesystem::path& dir, const std::string& extra = "") {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      std::string dirOption = "--dir=" + dir.string();
      // Another build of the program to compare (the one before a change).
      const char* binary = std::getenv("ZENTCLOG_BENCH_BINARY");
      const char* program = binary != nullptr ? binary : ZENTCLOG_BINARY;
      if (extra.empty()) {
        execl(program, "zentclog", "BENCH", "--no-ports", "--audio=none", dirOption.c_str(), static_cast<char*>(nullptr));
      } else {
        execl(program, "zentclog", "BENCH", "--no-ports", "--audio=none", dirOption.c_str(), extra.c_str(),
              static_cast<char*>(nullptr));
      }
      _exit(127);
    }
  }
  ~Logger() {
    if (pid_ > 0) {
      // Alt-X, then Y: the program saves and ends.
      Write("\x1bx");
      Pump(200);
      Write("y");
      for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) Pump(20);
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  pid_t Pid() const { return pid_; }
  void Write(const std::string& bytes) { [[maybe_unused]] auto written = write(master_, bytes.data(), bytes.size()); }

  // Reads what came within the timeout; false when nothing did.
  bool Pump(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char buffer[16384];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    bytes_ += static_cast<std::size_t>(got);
    screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    return true;
  }

  template <typename Shown>
  bool WaitFor(Shown shown, int timeoutMs) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!shown()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      Pump(static_cast<int>(left));
    }
    return true;
  }
  // Reads until nothing came for quietMs (the clock's updates aside: at most
  // for 2 s).
  void Settle(int quietMs) {
    auto deadline = Clock::now() + std::chrono::seconds(2);
    while (Pump(quietMs) && Clock::now() < deadline) {
    }
  }
  void PumpFor(int milliseconds) {
    auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
      Pump(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count()) + 1);
    }
  }

  std::string Row(int row) const { return screen_.Row(row); }
  // A row as code points, so that columns count cells.
  std::u32string Cells(int row) const {
    std::u32string cells;
    std::string text = screen_.Row(row);
    for (std::size_t i = 0; i < text.size();) {
      auto byte = static_cast<unsigned char>(text[i]);
      int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      char32_t point = length == 1 ? byte : byte & (0x7F >> length);
      for (int k = 1; k < length && i + k < text.size(); ++k) point = point << 6 | (text[i + k] & 0x3F);
      cells += point;
      i += static_cast<std::size_t>(length);
    }
    return cells;
  }
  std::size_t BytesReceived() const { return bytes_; }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  terminal::TerminalScreenModel screen_;
  std::size_t bytes_ = 0;
};

struct Contest {
  std::filesystem::path dir;
  std::string bandLog;
  explicit Contest(int contacts = 2000) {
    dir = std::filesystem::temp_directory_path() / ("zentclog-idle-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    bandLog = bench::BandLog(contacts);
    WriteFile(dir / "BENCH.PAR", bench::ContestFile());
    WriteFile(dir / "BENCH.144", bandLog);
    WriteFile(dir / "CALL_LOC.DAT", bench::Database(9000));
  }
  ~Contest() { std::filesystem::remove_all(dir); }
};

bool MainScreenShown(const Logger& logger) { return logger.Row(23).find("QUIT") != std::string::npos; }

void IdleInEntryLine(benchmark::State& state, const std::string& extra) {
  Contest contest;
  for (auto _ : state) {
    Logger logger(contest.dir, extra);
    if (!logger.WaitFor([&] { return MainScreenShown(logger); }, 10000)) {
      state.SkipWithError("the main screen never showed");
      return;
    }
    logger.PumpFor(2000);
    auto before = ThreadsOf(logger.Pid());
    std::size_t bytesBefore = logger.BytesReceived();
    auto started = Clock::now();
    logger.PumpFor(IdleSeconds() * 1000);
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    auto after = ThreadsOf(logger.Pid());

    long wakeUps = 0;
    int64_t cpu = 0;
    for (const auto& [tid, figures] : after) {
      ThreadFigures earlier;
      for (const auto& [oldTid, old] : before) {
        if (oldTid == tid) earlier = old;
      }
      long threadWakeUps = figures.wakeUps - earlier.wakeUps;
      int64_t threadCpu = figures.cpuNanoseconds - earlier.cpuNanoseconds;
      wakeUps += threadWakeUps;
      cpu += threadCpu;
      std::fprintf(stderr, "  thread %-6s %-16s %8.2f wake-ups/s %8.4f %% of a core\n", tid.c_str(), figures.name.c_str(),
                   static_cast<double>(threadWakeUps) / seconds, 100.0 * static_cast<double>(threadCpu) / 1e9 / seconds);
    }
    state.counters["wakeups_per_s"] = static_cast<double>(wakeUps) / seconds;
    state.counters["cpu_percent_of_core"] = 100.0 * static_cast<double>(cpu) / 1e9 / seconds;
    state.counters["terminal_bytes_per_s"] = static_cast<double>(logger.BytesReceived() - bytesBefore) / seconds;
    state.counters["rss_MB"] = static_cast<double>(ResidentKilobytes(logger.Pid())) / 1024.0;
  }
}
BENCHMARK_CAPTURE(IdleInEntryLine, alone, std::string())->Iterations(1)->Unit(benchmark::kSecond);
// With the station page served and no browser asking: its thread should sleep.
BENCHMARK_CAPTURE(IdleInEntryLine, with_web, std::string("--web=127.0.0.1:18073"))->Iterations(1)->Unit(benchmark::kSecond);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Clients of the station page that send their requests a byte at a time
// and come back as soon as the server cuts them (a slowloris).
class SlowClients {
 public:
  explicit SlowClients(int port) : port_(port) {}
  ~SlowClients() {
    for (int fd : fds_) web::testing::Close(fd);
  }
  void Dribble() {
    fds_.resize(10, -1);
    for (int& fd : fds_) {
      if (fd >= 0 && web::testing::ClosedByServer(fd, 0)) {
        web::testing::Close(fd);
        fd = -1;
      }
      if (fd < 0) fd = web::testing::Connect(port_);
      if (fd >= 0) web::testing::Send(fd, "G");
    }
  }

 private:
  int port_;
  std::vector<int> fds_;
};

// Enter on the call, "7" at once: timed until the report field shows it.
// With slowClients the station page is served and ten slow clients hold it.
void LeaveCallField(benchmark::State& state, const char* what, int contacts, bool slowClients = false) {
  constexpr int Rounds = 20;
  constexpr std::size_t ReportColumn = 22;  // of the screen, from 0
  Contest contest(contacts);
  std::string call = std::strcmp(what, "duplicate") == 0 ? FirstLoggedCall(contest.bandLog)
                     : std::strcmp(what, "partial") == 0 ? std::string("DL")
                                                         : std::string("ZZ9ZZZ");
  constexpr int WebPort = 18074;
  for (auto _ : state) {
    Logger logger(contest.dir, slowClients ? "--web=127.0.0.1:" + std::to_string(WebPort) : "");
    if (!logger.WaitFor([&] { return MainScreenShown(logger); }, 10000)) {
      state.SkipWithError("the main screen never showed");
      return;
    }
    SlowClients clients(WebPort);
    if (slowClients) clients.Dribble();
    logger.Settle(300);
    // The entry line: the last line of the log window that is not blank.
    int entryRow = 9;
    for (int row = 9; row <= 16; ++row) {
      if (logger.Cells(row).substr(1, 58).find_first_not_of(U' ') != std::u32string::npos) entryRow = row;
    }
    auto report = [&] { return logger.Cells(entryRow).substr(ReportColumn, 3); };
    auto callField = [&] { return logger.Cells(entryRow).substr(1, 20); };
    std::u32string emptyCallField = callField();
    std::u32string reportBefore = report();
    std::vector<double> milliseconds, bytes;
    for (int round = 0; round < Rounds; ++round) {
      if (slowClients) clients.Dribble();
      logger.Write(call);
      if (!logger.WaitFor([&] { return logger.Row(entryRow).find(call) != std::string::npos; }, 5000)) {
        state.SkipWithError("the call never showed");
        return;
      }
      logger.Settle(100);
      std::size_t bytesBefore = logger.BytesReceived();
      auto started = Clock::now();
      logger.Write("\r7");
      if (!logger.WaitFor([&] { return report() != reportBefore; }, 5000)) {
        state.SkipWithError("the report field never showed the key typed after Enter");
        return;
      }
      milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
      logger.Settle(300);
      bytes.push_back(static_cast<double>(logger.BytesReceived() - bytesBefore));
      // Back to the call field, which is emptied.
      logger.Write("\t" + std::string(call.size(), '\x7f'));
      if (!logger.WaitFor([&] { return callField() == emptyCallField && report() == reportBefore; }, 5000)) {
        state.SkipWithError("the call field did not come back empty");
        return;
      }
      logger.Settle(300);
    }
    state.counters["median_ms"] = Median(milliseconds);
    state.counters["max_ms"] = *std::max_element(milliseconds.begin(), milliseconds.end());
    state.counters["terminal_bytes"] = Median(bytes);
  }
}
BENCHMARK_CAPTURE(LeaveCallField, new_call, "new", 2000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LeaveCallField, duplicate, "duplicate", 2000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LeaveCallField, partial_DL_2000, "partial", 2000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LeaveCallField, partial_DL_9999, "partial", 9999)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(LeaveCallField, new_call_web_slow_clients, "new", 2000, true)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
