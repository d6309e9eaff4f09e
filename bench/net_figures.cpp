// The figures of the chat and the DX cluster, on the real program in a
// pseudo-terminal of 80 x 25 with the benchmark's contest files (a 144 MHz
// log of 2000 contacts, a database of 9000 entries) and the test servers
// of the test tree:
//
//   KeyToScreen: 600 keys typed into the call field, each timed until the
//   terminal shows it - without chat and cluster, and with both connected
//   while 100 lines a second arrive (50 chat messages, 50 spots). Median,
//   p99 and max in ms.
//
//   Idle: 10 s in the entry loop without them, and with both connected and
//   quiet: wake-ups per second (context switches of all threads) and CPU.
//
//   Memory: resident memory without them, and with both connected, 10 000
//   users in the room and 5000 spots kept (both windows opened once, so
//   their lists are built). KiB.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "net_servers/chat_server.h"
#include "net_servers/cluster_server.h"
#include "pty_figures.h"

namespace {

using Clock = std::chrono::steady_clock;

class NetOptions {
 public:
  NetOptions(net_servers::ChatServer& chat, net_servers::ClusterServer& cluster, const bench::Contest& contest)
      : auth_(contest.Directory() + "/chat-login") {
    chat.AddAccount("SM5ABC", "bench-password", "Erik");
    bench::WriteFile(auth_, "SM5ABC\nbench-password\n");
    chmod(auth_.c_str(), 0600);
    options_ = {"--chat=" + chat.Address(), "--chat-auth=" + auth_, "--cluster=" + cluster.Address()};
  }
  std::vector<std::string> With(const std::string& option) const {
    std::vector<std::string> all = options_;
    all.push_back(option);
    return all;
  }

 private:
  std::string auth_;
  std::vector<std::string> options_;
};

// 100 lines a second until it goes: every 10 ms a chat message or a spot.
class Flood {
 public:
  Flood(net_servers::ChatServer& chat, net_servers::ClusterServer& cluster)
      : thread_([this, &chat, &cluster] {
          auto next = Clock::now();
          for (int i = 0; !stopping_; ++i) {
            char call[16];
            std::snprintf(call, sizeof call, "DL%d%c%c%c", i % 10, 'A' + i / 676 % 26, 'A' + i / 26 % 26, 'A' + i % 26);
            if (i % 2 == 0) {
              chat.Say(call, "Flood", "cq cq 1296 from the flood, any skeds? " + std::to_string(i));
            } else {
              cluster.Spot("SP9XYZ", 144000.0 + i % 500, call, "flood tropo");
            }
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
          }
        }) {}
  ~Flood() {
    stopping_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

void KeyToScreenWithoutChatAndCluster(benchmark::State& state) {
  bench::Contest contest;
  for (auto _ : state) bench::MeasureKeys(state, {contest.Option()}, "QUIT");
}
BENCHMARK(KeyToScreenWithoutChatAndCluster)->Iterations(1)->Unit(benchmark::kSecond);

void KeyToScreenWithBothAndAFloodOf100LinesPerSecond(benchmark::State& state) {
  bench::Contest contest;
  net_servers::ChatServer chat;
  net_servers::ClusterServer cluster;
  NetOptions options(chat, cluster, contest);
  chat.AddMembers(500);
  Flood flood(chat, cluster);
  for (auto _ : state) bench::MeasureKeys(state, options.With(contest.Option()), "CHAT: in 144/432 MHz");
}
BENCHMARK(KeyToScreenWithBothAndAFloodOf100LinesPerSecond)->Iterations(1)->Unit(benchmark::kSecond);

void IdleWithoutChatAndCluster(benchmark::State& state) {
  bench::Contest contest;
  for (auto _ : state) bench::MeasureIdle(state, {contest.Option()}, "QUIT");
}
BENCHMARK(IdleWithoutChatAndCluster)->Iterations(1)->Unit(benchmark::kSecond);

void IdleWithBothConnectedAndQuiet(benchmark::State& state) {
  bench::Contest contest;
  net_servers::ChatServer chat;
  net_servers::ClusterServer cluster;
  NetOptions options(chat, cluster, contest);
  for (auto _ : state) bench::MeasureIdle(state, options.With(contest.Option()), "CHAT: in 144/432 MHz");
}
BENCHMARK(IdleWithBothConnectedAndQuiet)->Iterations(1)->Unit(benchmark::kSecond);

// Resident memory once it has settled: a second of the program's output
// read, then VmRSS.
void SettledMemory(benchmark::State& state, bench::PtyProgram& program) {
  for (int i = 0; i < 50; ++i) program.Pump(20);
  state.counters["rss_kib"] = static_cast<double>(bench::ResidentKib(program.Pid()));
}

void MemoryWithoutChatAndCluster(benchmark::State& state) {
  bench::Contest contest;
  for (auto _ : state) {
    bench::PtyProgram program = bench::Logger({contest.Option()});
    if (!program.WaitFor([](const auto& screen) { return bench::Shows(screen, "QUIT"); }, 10000)) {
      state.SkipWithError("the logger did not start");
      return;
    }
    SettledMemory(state, program);
  }
}
BENCHMARK(MemoryWithoutChatAndCluster)->Iterations(1)->Unit(benchmark::kSecond);

void MemoryWith10000UsersAnd5000Spots(benchmark::State& state) {
  bench::Contest contest;
  net_servers::ChatServer chat;
  net_servers::ClusterServer cluster;
  NetOptions options(chat, cluster, contest);
  chat.AddMembers(10000);
  for (auto _ : state) {
    bench::PtyProgram program = bench::Logger(options.With(contest.Option()));
    auto shows = [&](const std::string& text) {
      return program.WaitFor([&](const auto& screen) { return bench::Shows(screen, text); }, 20000);
    };
    if (!shows("CHAT: in 144/432 MHz") || !program.WaitFor([&](const auto&) { return cluster.Logins() == 1; }, 10000)) {
      state.SkipWithError("the chat or the cluster did not log in");
      return;
    }
    // 5000 spots of as many stations, in bursts the foreground keeps up with.
    for (int burst = 0; burst < 10; ++burst) {
      std::string lines;
      for (int k = 0; k < 500; ++k) {
        int i = burst * 500 + k;
        char call[16];
        std::snprintf(call, sizeof call, "DL%d%c%c%c", i % 10, 'A' + i / 676 % 26, 'A' + i / 26 % 26, 'A' + i % 26);
        lines += net_servers::ClusterServer::SpotLine("SP9XYZ", 144000.0 + i % 500, call, "JO62QM tropo 599", "1200", "JO90");
      }
      cluster.SendToAll(lines);
      for (int i = 0; i < 10; ++i) program.Pump(10);
    }
    program.Write("\x1bl");
    if (!shows("5000 SPOTS")) {
      state.SkipWithError("the band map does not hold 5000 spots");
      return;
    }
    program.Write("\x1b");
    if (!shows("QUIT")) return;
    program.Write("\x1bv");
    if (!shows("USERS 10001")) {
      state.SkipWithError("the chat window does not list 10001 users");
      return;
    }
    program.Write("\x1b");
    if (!shows("QUIT")) return;
    SettledMemory(state, program);
  }
}
BENCHMARK(MemoryWith10000UsersAnd5000Spots)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
