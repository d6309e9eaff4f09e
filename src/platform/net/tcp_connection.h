#pragma once
// One TCP connection of a client thread. Underneath the socket never
// blocks: connecting waits at most its timeout, a send at most its own, and
// a wait for data ends at a deadline or when another thread calls Wake.
// The connection keeps itself checked by TCP keepalive, so a server that
// vanished without a word is found out within two minutes.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/doorbell.h"

namespace platform {

class TcpConnection {
 public:
  using Clock = std::chrono::steady_clock;

  TcpConnection() = default;
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Resolves the host and connects to its first address that answers
  // within the timeout; false with the reason (also when woken).
  bool Connect(const std::string& host, int port, std::chrono::milliseconds timeout, std::string& reason);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  enum class Wait { Readable, Deadline, Woken };
  Wait WaitUntil(Clock::time_point deadline);
  // What the socket has now, up to size bytes: the count; 0 when it has
  // nothing just now; -1 at the end of the stream or on a failure (reason).
  long Read(char* buffer, std::size_t size, std::string& reason);
  // Every byte, waiting at most timeout for room; false with the reason.
  bool Send(std::string_view bytes, std::chrono::milliseconds timeout, std::string& reason);

  // Any thread: ends the wait under way (a connect too), or the next one.
  void Wake() { wake_.Ring(); }
  // Forgets the wake-ups that came so far.
  void ForgetWakes() { wake_.Drain(); }

 private:
  int fd_ = -1;
  Doorbell wake_;
};

}  // namespace platform
