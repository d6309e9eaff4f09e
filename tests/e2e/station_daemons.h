#pragma once
// What the station tests run beside the logger, on localhost ports they
// choose themselves: Hamlib's rigctld and rotctld (dummy model 1), a relay
// that shows what the logger asks a daemon, and a server that accepts
// connections and never answers. Each is stopped when its object goes,
// also when a test fails.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <mutex>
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

// The test speaks to the daemon over one connection of its own, opened when
// the daemon starts and kept. A connection that closes while the daemon
// accepts another can cost that other one: Hamlib 4.5's rigctld and
// rotctld close a client's socket twice (once for the stream they read,
// once for the one they write), so the second close may hit the descriptor
// just accepted for the next client, whose thread then fails ("fdopen: Bad
// file descriptor") and drops it unanswered. A fresh connection for each
// question, closed at once, made that race: seen under load as an empty
// answer now and then. With one kept connection nothing closes while the
// logger's device thread connects. (The logger itself gets over such a
// drop: its thread opens the device again.)
class Daemon {
 public:
  // program -m 1 -T 127.0.0.1 -t PORT, then the arguments; waits until it
  // accepts connections and keeps the first one.
  Daemon(std::string program, std::vector<std::string> arguments = {});
  ~Daemon();
  Daemon(const Daemon&) = delete;
  Daemon& operator=(const Daemon&) = delete;

  bool Listening() const { return listening_; }
  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Gone at once, as a daemon that crashed or was killed.
  void Kill();
  // Stopped (SIGSTOP) and let go on (SIGCONT): a daemon that hangs with its
  // connections open, as a machine that stalls. Ask nothing in between.
  void Stall();
  void Resume();
  // Started again on the same port.
  bool Restart();
  // One command of the daemon's protocol ("F 432200000", "f", "p"): the
  // first value of the answer ("432200000"), or for a command without one
  // its report ("RPRT 0"); an empty answer when none came.
  std::string Ask(const std::string& command);

 private:
  bool Spawn();
  void CloseControl();
  std::string program_;
  std::vector<std::string> arguments_;
  int port_ = 0;
  pid_t pid_ = -1;
  int control_ = -1;  // the test's connection
  bool listening_ = false;
};

// Stands between the logger and a daemon: passes the command lines and
// the answers both ways and keeps the command lines the logger sent, so
// that a test can wait until the logger has asked the daemon again (a
// positive sign that the logger got that far). It can make the daemon
// faulty: answer a command badly itself, or drop every connection.
class CommandRelay {
 public:
  using Clock = std::chrono::steady_clock;

  explicit CommandRelay(int daemonPort);
  ~CommandRelay();
  CommandRelay(const CommandRelay&) = delete;
  CommandRelay& operator=(const CommandRelay&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // How many command lines so far had this first word ("f", "p", "S").
  int Sent(const std::string& word) const;
  // When each connection was accepted, the first first.
  std::vector<Clock::time_point> Connections() const;

  // From now on every command line whose first word is word gets answer
  // (a line: "RPRT -1", "nan") from the relay, and the daemon never sees it.
  void AnswerItself(const std::string& word, const std::string& answer);
  // Every command goes to the daemon again.
  void AnswerAsTheDaemon();
  // Closes every connection, and from now on each one at once (true); or
  // passes them on again (false).
  void DropConnections(bool drop);

 private:
  struct Pair;
  void Serve();
  void Wake();
  // The client's complete lines: each to the daemon, or answered here.
  bool Relay(Pair& pair, const char* bytes, std::size_t size);
  int daemonPort_;
  int listener_ = -1;
  int port_ = 0;
  int wakePipe_[2] = {-1, -1};
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<Clock::time_point> connections_;
  std::string faultWord_, faultAnswer_;
  bool dropping_ = false;
  bool stopping_ = false;
  std::thread thread_;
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
