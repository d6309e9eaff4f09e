#pragma once
// What the station tests run beside the logger, on localhost ports they
// choose themselves: Hamlib's rigctld and rotctld (dummy model 1), and a
// server that accepts connections and never answers. Each is stopped when
// its object goes, also when a test fails.
#include <sys/types.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// A TCP port of 127.0.0.1 that nothing listens on just now.
int FreeLocalPort();
// A socket listening on 127.0.0.1 at a port of the system's choice, which
// goes to port; -1 when there is none.
int ListenLocal(int& port);
// A socket connected to the port of 127.0.0.1; -1 when nothing accepts.
int ConnectLocal(int port);

class Daemon {
 public:
  // program -m 1 -T 127.0.0.1 -t PORT, then the arguments; waits until it
  // accepts connections.
  Daemon(std::string program, std::vector<std::string> arguments = {});
  ~Daemon();
  Daemon(const Daemon&) = delete;
  Daemon& operator=(const Daemon&) = delete;

  bool Listening() const { return listening_; }
  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Gone at once, as a daemon that crashed or was killed.
  void Kill();
  // Started again on the same port.
  bool Restart();
  // One command of the daemon's protocol ("F 432200000", "f"); the first
  // line of its answer.
  std::string Ask(const std::string& command) const;

 private:
  bool Spawn();
  std::string program_;
  std::vector<std::string> arguments_;
  int port_ = 0;
  pid_t pid_ = -1;
  bool listening_ = false;
};

// Accepts every connection and reads what comes, never writing a byte: a
// daemon that hangs.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  int Accepted() const { return accepted_.load(); }
  // Bytes received so far (the client's requests).
  int Received() const { return received_.load(); }

 private:
  void Serve();
  int listener_ = -1;
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};
  std::atomic<int> accepted_{0};
  std::atomic<int> received_{0};
  std::thread thread_;
};

}  // namespace e2e
