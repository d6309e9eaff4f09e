/*
 * Runs one client socket in non-blocking mode, with poll doing the waiting. Connect must succeed
 * before WaitUntil, Read or Send is of use. Connect and WaitUntil go through PollFor, which
 * watches the socket together with the doorbell so that another thread can cut the wait short;
 * Send polls its socket alone. Read and Send leave the descriptor open after a failure, until
 * Close, Connect or the destructor closes it.
 */
#include "platform/net/tcp_connection.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fd_io.h"

namespace platform {
namespace {

// Probes after 60 s of silence, every 10 s, given up after 4 unanswered.
constexpr int KeepaliveIdleSeconds = 60, KeepaliveIntervalSeconds = 10, KeepaliveProbes = 4;

// A peer that vanishes from an idle link is noticed after about 60 + 4 * 10 = 100 seconds. The
// results are not checked, so a refused option does not fail the connect.
void KeepChecked(int fd) {
  int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  int idle = KeepaliveIdleSeconds, interval = KeepaliveIntervalSeconds, probes = KeepaliveProbes;
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
}

// Never negative, because poll takes a negative timeout as waiting for ever; the cap keeps a far
// deadline such as time_point::max() within an int.
int MillisecondsUntil(TcpConnection::Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TcpConnection::Clock::now()).count();
  if (left <= 0) return 0;
  return left > 1'000'000'000 ? 1'000'000'000 : static_cast<int>(left);
}

// Waits for the events on fd, the doorbell or the deadline: the events
// seen, 0 at the deadline, -1 when woken.
int PollFor(int fd, short events, int wakeFd, TcpConnection::Clock::time_point deadline) {
  for (;;) {
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    int ready = poll(fds, 2, MillisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return 0;
    // The doorbell is looked at first, so a wake-up wins over data that came at the same time; the
    // data stays in the socket for the next wait.
    if (fds[1].revents != 0) return -1;
    return fds[0].revents;
  }
}

std::string SystemReason(int code) { return std::strerror(code); }

}  // namespace

TcpConnection::~TcpConnection() { Close(); }

void TcpConnection::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool TcpConnection::Connect(const std::string& host, int port, std::chrono::milliseconds timeout,
                            std::string& reason) {
  Close();
  // One deadline for the whole call: time spent in the lookup and on earlier addresses is taken
  // from what later ones get.
  auto deadline = Clock::now() + timeout;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  int failure = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (failure != 0) {
    reason = failure == EAI_SYSTEM ? SystemReason(errno) : gai_strerror(failure);
    return false;
  }
  reason = "no address";
  for (addrinfo* address = found; address != nullptr; address = address->ai_next) {
    int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
    if (fd < 0) {
      reason = SystemReason(errno);
      continue;
    }
    int started = RetryOnInterrupt([&] { return connect(fd, address->ai_addr, address->ai_addrlen); });
    int code = started == 0 ? 0 : errno;
    if (code == EINPROGRESS) {
      int seen = PollFor(fd, POLLOUT, wake_.Fd(), deadline);
      if (seen < 0) {
        close(fd);
        freeaddrinfo(found);
        // The wake-up is used up here; left in place, it would end the next wait at once.
        wake_.Drain();
        reason = "stopped";
        return false;
      }
      // Being woken by poll does not mean success, since a refused connection does that as well;
      // SO_ERROR tells the outcome, 0 when connected.
      socklen_t size = sizeof code;
      if (seen == 0) {
        code = ETIMEDOUT;
      } else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &size) != 0) {
        code = errno;
      }
    }
    if (code == 0) {
      KeepChecked(fd);
      fd_ = fd;
      freeaddrinfo(found);
      return true;
    }
    close(fd);
    reason = SystemReason(code);
  }
  freeaddrinfo(found);
  return false;
}

TcpConnection::Wait TcpConnection::WaitUntil(Clock::time_point deadline) {
  int seen = PollFor(fd_, POLLIN, wake_.Fd(), deadline);
  if (seen < 0) {
    wake_.Drain();
    return Wait::Woken;
  }
  return seen == 0 ? Wait::Deadline : Wait::Readable;
}

long TcpConnection::Read(char* buffer, std::size_t size, std::string& reason) {
  ssize_t got = RetryOnInterrupt([&] { return recv(fd_, buffer, size, 0); });
  if (got > 0) return static_cast<long>(got);
  if (got == 0) {
    reason = "the server closed the connection";
    return -1;
  }
  if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
  reason = SystemReason(errno);
  return -1;
}

bool TcpConnection::Send(std::string_view bytes, std::chrono::milliseconds timeout, std::string& reason) {
  auto deadline = Clock::now() + timeout;
  // A send may take only part, so what went is cut off the front; the deadline covers the whole
  // text, not each piece.
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL, sending on a connection the server has closed could raise SIGPIPE,
    // which by default ends the program.
    ssize_t sent = RetryOnInterrupt([&] { return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); });
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      reason = SystemReason(errno);
      return false;
    }
    // A wake-up here is for the wait that follows: the send goes on.
    pollfd fds[1] = {{fd_, POLLOUT, 0}};
    int ready = RetryOnInterrupt([&] { return poll(fds, 1, MillisecondsUntil(deadline)); });
    if (ready <= 0) {
      reason = "the server takes nothing";
      return false;
    }
  }
  return true;
}

}  // namespace platform
