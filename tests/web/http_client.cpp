/*
 * Talks HTTP/1.1 to a loopback port over plain sockets. Get builds a request and hands it to
 * Exchange, which connects, sends, reads one answer and closes the descriptor again. A test that
 * wants to hold a connection open calls Connect, Send and ReadAnswer itself; it then owns the
 * descriptor and has to pass it to Close.
 */
#include "web/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace web::testing {

int Connect(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void Send(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // With MSG_NOSIGNAL a peer that has already closed gives an error here instead of a SIGPIPE
    // that would end the test process. One call may take only part of the bytes, hence the loop.
    ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

void Close(int fd) {
  if (fd >= 0) close(fd);
}

RawAnswer ReadAnswer(int fd, int patienceMs) {
  std::string bytes;
  RawAnswer answer;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    // The wait starts afresh for each chunk, so a slow but steady answer may take longer than
    // patienceMs in total.
    if (poll(&p, 1, patienceMs) <= 0) break;
    char buffer[65536];
    ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) {
      answer.closed = true;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    // A whole answer with its length read: no need to wait for the close.
    auto end = bytes.find("\r\n\r\n");
    if (end != std::string::npos) {
      auto length = bytes.find("Content-Length: ");
      // The header counts only when it lies before the blank line, so the same text inside a body
      // is ignored.
      if (length != std::string::npos && length < end) {
        std::size_t size = std::strtoul(bytes.c_str() + length + 16, nullptr, 10);
        // The 4 is the blank line's "\r\n\r\n": with end at 40 and a length of 5, reading stops
        // once 49 bytes are in.
        if (bytes.size() >= end + 4 + size) break;
      }
    }
  }
  auto end = bytes.find("\r\n\r\n");
  // Without a blank line end is npos, so head takes everything received and body stays empty.
  answer.head = bytes.substr(0, end);
  if (end != std::string::npos) answer.body = bytes.substr(end + 4);
  // In "HTTP/1.1 200" the code starts at offset 9, and 12 characters are the least that hold its
  // three digits.
  if (answer.head.rfind("HTTP/1.", 0) == 0 && answer.head.size() >= 12) answer.status = std::atoi(answer.head.c_str() + 9);
  return answer;
}

bool ClosedByServer(int fd, int patienceMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, patienceMs) <= 0) return false;
  char buffer[4096];
  for (;;) {
    // Only the poll above waits. Unread bytes are drained first, since the end of the stream shows
    // up behind them; EAGAIN then means the connection is still open.
    ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got == 0) return true;
    if (got < 0) return errno != EAGAIN;
  }
}

RawAnswer Exchange(int port, std::string_view bytes) {
  int fd = Connect(port);
  if (fd < 0) return {};
  Send(fd, bytes);
  RawAnswer answer = ReadAnswer(fd);
  Close(fd);
  return answer;
}

RawAnswer Get(int port, std::string_view path, std::string_view headers) {
  return Exchange(port, "GET " + std::string(path) + " HTTP/1.1\r\nHost: localhost\r\n" + std::string(headers) +
                            "Connection: close\r\n\r\n");
}

}  // namespace web::testing
