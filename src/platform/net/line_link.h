#pragma once
// A client of a line-oriented server (the chat, the DX cluster) on a thread
// of its own. The thread connects, hands every line that comes to the
// session (the protocol, which knows nothing of sockets), runs the commands
// the foreground submitted and the session's timer, and when the
// connection fails or the session drops it, connects again after the
// backoff. The foreground never waits for the server: it only submits.
//
//   connecting --ok--> connected: lines, commands, timer --lost / dropped--> waiting (backoff) --> connecting
//   connecting --failed--> waiting (backoff) --> connecting
//   a session that wants no more (a refused login) waits for the stop
//
// The thread is always joined: by Stop once it has ended, or by the
// destructor, which waits for it. A thread stuck in a name lookup past
// Stop's wait ends when the lookup returns (the program's end then does
// not wait for it; see ThreadRunning).
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// What a session writes to the server; on the link's thread only.
class LineWriter {
 public:
  virtual ~LineWriter() = default;
  // The text and CR LF. False when the connection failed (the link then
  // ends it).
  virtual bool SendLine(std::string_view text) = 0;
};

// The protocol's side of the link. Every call comes from the link's thread.
class LineSession {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~LineSession() = default;
  // A connection was made: a new session begins.
  virtual void Connected(LineWriter& out) = 0;
  // One line as it came, without its end, cut to the link's line limit.
  virtual void LineReceived(std::string_view line, LineWriter& out) = 0;
  // What came after the last line end, when more arrived (a prompt such as
  // "login: " waits without one). Called again as it grows.
  virtual void PartialLine(std::string_view text, LineWriter& out) = 0;
  // When Tick is due next; Clock::time_point::max() for never.
  virtual Clock::time_point NextTick() const = 0;
  // False ends the connection (reason: why, for the operator).
  virtual bool Tick(LineWriter& out, std::string& reason) = 0;
  // False ends the connection after the line or prompt just handed over.
  virtual bool KeepConnection(std::string& reason) const = 0;
  // Whether this connection got as far as the session wanted (logged in):
  // the backoff then starts over.
  virtual bool Established() const = 0;
  // Whether to connect again after this one ended.
  virtual bool WantsToReconnect() const = 0;
  // The connection ended (never at the stop), or one could not be made.
  virtual void Disconnected(const std::string& reason) = 0;
  virtual void ConnectFailed(const std::string& reason, std::chrono::milliseconds nextTry) = 0;
  // The stop, while connected: a last word to the server.
  virtual void Goodbye(LineWriter&) {}
};

struct LineLinkSettings {
  std::string threadName;  // what top -H shows ("chat", "cluster")
  std::string host;
  int port = 0;
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds sendTimeout{5000};
  std::size_t lineLimit = 512;
  std::chrono::milliseconds firstRetry{2000};
  std::chrono::milliseconds longestRetry{60000};
};

class LineLink {
 public:
  using Command = std::function<void(LineWriter&)>;  // runs on the link's thread
  static constexpr std::size_t CommandLimit = 64;

  LineLink(LineLinkSettings settings, std::unique_ptr<LineSession> session);
  ~LineLink();
  LineLink(const LineLink&) = delete;
  LineLink& operator=(const LineLink&) = delete;

  void Start();
  // Tells the thread to end and waits at most wait; true when it has ended
  // and is joined (or never ran). It may be called again.
  bool Stop(std::chrono::milliseconds wait);
  bool ThreadRunning() const { return thread_.joinable(); }
  // Any thread: the command runs on the link's thread while connected.
  // Dropped (false) while not connected, or when CommandLimit wait already.
  bool Submit(Command command);

 private:
  struct Shared;
  static void Run(const std::shared_ptr<Shared>& shared);
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace platform
