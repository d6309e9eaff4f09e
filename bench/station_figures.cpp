// The station's figures, on the real program in a pseudo-terminal of
// 80 x 25 with the benchmark's contest files (a 144 MHz log of 2000
// contacts, a database of 9000 entries):
//
//   KeyToScreen: 600 keys typed into the call field, each timed until the
//   terminal shows it - without a rig, and with the rig polled 5 times a
//   second through a rigctld that answers every request 50 ms late.
//   Median, p99 and max in ms.
//
//   Idle: 10 s in the entry loop without rig and rotator, and with both
//   connected (rigctld, rotctld, dummy models): CPU time of the process
//   (all threads) as a share of one core, and its wake-ups per second
//   (context switches of all its threads).
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/station_daemons.h"
#include "pty_figures.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Contest;
using bench::MeasureIdle;
using bench::MeasureKeys;

// Forwards a client's connection to a daemon, each answer held back by
// the delay: a rig that takes its time.
class SlowProxy {
 public:
  SlowProxy(int upstreamPort, std::chrono::milliseconds delay) : upstream_(upstreamPort), delay_(delay) {
    listener_ = e2e::ListenLocal(port_);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~SlowProxy() {
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (int fd : sockets_) shutdown(fd, SHUT_RDWR);
    for (auto& thread : pumps_) thread.join();
    for (int fd : sockets_) close(fd);
    close(listener_);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void Accept() {
    for (;;) {
      int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0 || stopping_) {
        if (client >= 0) close(client);
        return;
      }
      int server = e2e::ConnectLocal(upstream_);
      std::lock_guard lock(mutex_);
      sockets_.push_back(client);
      sockets_.push_back(server);
      pumps_.emplace_back([client, server] { Pump(client, server, std::chrono::milliseconds(0)); });
      pumps_.emplace_back([this, client, server] { Pump(server, client, delay_); });
    }
  }
  static void Pump(int from, int to, std::chrono::milliseconds delay) {
    char buffer[4096];
    for (;;) {
      ssize_t got = read(from, buffer, sizeof buffer);
      if (got <= 0) break;
      std::this_thread::sleep_for(delay);
      if (write(to, buffer, static_cast<std::size_t>(got)) != got) break;
    }
    shutdown(to, SHUT_WR);
  }

  int upstream_;
  std::chrono::milliseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<int> sockets_;
  std::vector<std::thread> pumps_;
};

void KeyToScreenWithoutRig(benchmark::State& state) {
  Contest contest;
  for (auto _ : state) MeasureKeys(state, {contest.Option()}, "QUIT");
}
BENCHMARK(KeyToScreenWithoutRig)->Iterations(1)->Unit(benchmark::kSecond);

void KeyToScreenWithRigAnswering50msLate(benchmark::State& state) {
  Contest contest;
  e2e::Daemon rigctld("rigctld");
  if (!rigctld.Listening()) {
    state.SkipWithError("rigctld did not start (libhamlib-utils)");
    return;
  }
  rigctld.Ask("F 144300000");
  SlowProxy slow(rigctld.Port(), std::chrono::milliseconds(50));
  for (auto _ : state) MeasureKeys(state, {contest.Option(), "--rig=rigctld:" + slow.Address()}, "144300");
}
BENCHMARK(KeyToScreenWithRigAnswering50msLate)->Iterations(1)->Unit(benchmark::kSecond);

void IdleWithoutStation(benchmark::State& state) {
  Contest contest;
  for (auto _ : state) MeasureIdle(state, {contest.Option()}, "QUIT");
}
BENCHMARK(IdleWithoutStation)->Iterations(1)->Unit(benchmark::kSecond);

void IdleWithRigAndRotator(benchmark::State& state) {
  Contest contest;
  e2e::Daemon rigctld("rigctld");
  e2e::Daemon rotctld("rotctld");
  if (!rigctld.Listening() || !rotctld.Listening()) {
    state.SkipWithError("rigctld or rotctld did not start (libhamlib-utils)");
    return;
  }
  rigctld.Ask("F 144300000");
  for (auto _ : state) {
    MeasureIdle(state, {contest.Option(), "--rig=rigctld:" + rigctld.Address(), "--rot=rotctld:" + rotctld.Address()},
                "144300");
  }
}
BENCHMARK(IdleWithRigAndRotator)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
