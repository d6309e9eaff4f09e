/*
 * Runs one thread that keeps a line-based TCP connection up and drives a LineSession through it.
 * Run connects, hands the connection to Serve until it ends, then waits by the backoff and tries
 * again; Serve calls the session for lines and its timer, and runs the queued commands. The
 * session is called on this thread, so other threads act through Submit, which queues a command
 * and wakes the connection. The flags and the queue are shared under one mutex.
 */
#include "platform/net/line_link.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/net/line_splitter.h"
#include "platform/net/retry_backoff.h"
#include "platform/net/tcp_connection.h"
#include "platform/thread_name.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
// What one wake-up reads at most before the thread looks at its commands
// and the stop again.
constexpr std::size_t ReadPerRound = 64 * 1024;

// The session's writer: the first failure ends the connection.
class ConnectionWriter final : public LineWriter {
 public:
  ConnectionWriter(TcpConnection& connection, std::chrono::milliseconds timeout)
      : connection_(connection), timeout_(timeout) {}
  bool SendLine(std::string_view text) override {
    // After a failure further lines are refused until Begin, so a callback may go on writing and
    // the first reason is kept.
    if (failed_) return false;
    std::string line(text);
    line += "\r\n";
    failed_ = !connection_.Send(line, timeout_, reason_);
    return !failed_;
  }
  void Begin() {
    failed_ = false;
    reason_.clear();
  }
  bool Failed() const { return failed_; }
  const std::string& Reason() const { return reason_; }

 private:
  TcpConnection& connection_;
  std::chrono::milliseconds timeout_;
  bool failed_ = false;
  std::string reason_;
};

}  // namespace

struct LineLink::Shared {
  LineLinkSettings settings;
  std::unique_ptr<LineSession> session;
  TcpConnection connection;  // the link's thread's; Wake from any thread
  std::mutex mutex;
  bool stopping = false;
  bool connected = false;
  bool ended = false;
  std::deque<Command> commands;
  std::condition_variable endedChanged;

  bool Stopping() {
    std::lock_guard lock(mutex);
    return stopping;
  }
  void SetConnected(bool isConnected) {
    std::lock_guard lock(mutex);
    connected = isConnected;
    // Commands meant for a lost connection are not carried over to the next; Submit tests
    // connected under the same mutex, so none slips in afterwards.
    if (!isConnected) commands.clear();
  }
  std::deque<Command> TakeCommands() {
    std::lock_guard lock(mutex);
    // Taking the whole queue lets the commands run without the mutex held, so one of them may call
    // Submit.
    return std::exchange(commands, {});
  }
  // Sleeps until the time has passed or the stop; false on the stop.
  bool Sleep(Clock::duration wait) {
    auto deadline = Clock::now() + wait;
    while (!Stopping()) {
      if (Clock::now() >= deadline) return true;
      (void)connection.WaitUntil(deadline);
    }
    return false;
  }

  // The lines, commands and timer of one connection, until it ends: the
  // reason why (empty at the stop).
  std::string Serve(LineSplitter& splitter, ConnectionWriter& writer) {
    LineSession& s = *session;
    std::string reason;
    char buffer[16 * 1024];
    for (;;) {
      if (writer.Failed()) return writer.Reason();
      if (!s.KeepConnection(reason)) return reason;
      if (Stopping()) return {};
      for (Command& command : TakeCommands()) {
        if (!writer.Failed()) command(writer);
      }
      if (writer.Failed()) return writer.Reason();
      Clock::time_point tick = s.NextTick();
      if (Clock::now() >= tick) {
        if (!s.Tick(writer, reason)) return reason;
        continue;
      }
      // A wake-up or the passed tick leads back to the top, where the stop, the commands and the
      // timer are looked at again.
      if (connection.WaitUntil(tick) != TcpConnection::Wait::Readable) continue;
      // With full reads of 16 KiB the round ends after four, at 64 KiB; whatever is left waits for
      // the next round.
      for (std::size_t total = 0; total < ReadPerRound;) {
        long got = connection.Read(buffer, sizeof buffer, reason);
        if (got < 0) return reason;
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
        splitter.Feed(std::string_view(buffer, static_cast<std::size_t>(got)),
                      [&](std::string_view line) { s.LineReceived(line, writer); });
        // The unfinished rest is shown after each read, so text without a line end, such as a
        // prompt, is not held back; the session may see the same beginning more than once.
        if (!splitter.Partial().empty()) s.PartialLine(splitter.Partial(), writer);
        if (writer.Failed() || !s.KeepConnection(reason)) break;
      }
    }
  }
};

LineLink::LineLink(LineLinkSettings settings, std::unique_ptr<LineSession> session)
    : shared_(std::make_shared<Shared>()) {
  shared_->settings = std::move(settings);
  shared_->session = std::move(session);
}

// A zero wait just signals the stop; the join then blocks until the thread has ended.
LineLink::~LineLink() {
  (void)Stop(std::chrono::milliseconds(0));
  if (thread_.joinable()) thread_.join();
}

void LineLink::Start() {
  if (thread_.joinable()) return;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->ended || shared_->stopping) return;  // a link runs once
  }
  thread_ = std::thread([shared = shared_] {
    NameThisThread(shared->settings.threadName);
    Run(shared);
    std::lock_guard lock(shared->mutex);
    shared->ended = true;
    shared->endedChanged.notify_all();
  });
}

// On a timeout it returns false with stopping still set and the thread unjoined, so a later Stop
// or the destructor can finish the job.
bool LineLink::Stop(std::chrono::milliseconds wait) {
  if (!thread_.joinable()) return true;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->connection.Wake();
    if (!shared_->endedChanged.wait_for(lock, wait, [&] { return shared_->ended; })) return false;
  }
  thread_.join();  // it has ended: returns at once
  return true;
}

bool LineLink::Submit(Command command) {
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->connected || shared_->stopping || shared_->commands.size() >= CommandLimit) return false;
    shared_->commands.push_back(std::move(command));
  }
  shared_->connection.Wake();
  return true;
}

void LineLink::Run(const std::shared_ptr<Shared>& shared) {
  Shared& s = *shared;
  const LineLinkSettings& settings = s.settings;
  LineSession& session = *s.session;
  RetryBackoff backoff(settings.firstRetry, settings.longestRetry);
  LineSplitter splitter(settings.lineLimit);
  ConnectionWriter writer(s.connection, settings.sendTimeout);
  while (!s.Stopping()) {
    std::string reason;
    // A wake-up left from the last connection must not cut this one short;
    // the stop is looked at once more after it is forgotten.
    s.connection.ForgetWakes();
    if (s.Stopping()) break;
    if (!s.connection.Connect(settings.host, settings.port, settings.connectTimeout, reason)) {
      if (s.Stopping()) break;
      std::chrono::milliseconds wait = backoff.Next();
      session.ConnectFailed(reason, wait);
      if (!s.Sleep(wait)) break;
      continue;
    }
    splitter.Reset();
    writer.Begin();
    // Commands are accepted from here on but run in Serve, so they come after whatever Connected
    // writes.
    s.SetConnected(true);
    session.Connected(writer);
    reason = s.Serve(splitter, writer);
    s.SetConnected(false);
    bool stopping = s.Stopping();
    if (stopping && !writer.Failed()) session.Goodbye(writer);
    s.connection.Close();
    if (stopping) break;
    session.Disconnected(reason);
    // A server that accepts and then drops the connection before the session is established does
    // not reset the backoff.
    if (session.Established()) backoff.Reset();
    if (!session.WantsToReconnect()) {
      // Sleep returns true after each hour, so the thread stays parked here until the stop.
      while (s.Sleep(std::chrono::hours(1))) {
      }
      break;
    }
    if (!s.Sleep(backoff.Next())) break;
  }
}

}  // namespace platform
