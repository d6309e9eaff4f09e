/*
 * Serves line-oriented TCP clients on the loopback address from one thread. Serve polls a wake
 * pipe, the listener and the clients; Accept greets new connections, and Read cuts the incoming
 * bytes into lines for the subclass. The test's calls share the client list with that thread under
 * the mutex, and write to the pipe when the polled set has changed. Drop only closes a client and
 * marks it with fd -1; Serve erases it on a later pass.
 */
#include "net_servers/line_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace net_servers {
namespace {

// Port 0 lets the system choose, and getsockname gives the choice back through the reference, so a
// later call with the same variable binds the same port. On failure the port keeps its value.
int ListenOn(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  int on = 1;
  // Lets a restart bind the port again while connections of the killed listener linger in
  // TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

std::string UtcHourMinute() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d", utc.tm_hour, utc.tm_min);
  return text;
}

LineServer::LineServer() {
  if (pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  Listen();
}

void LineServer::StartServing() {
  if (wakePipe_[0] >= 0 && !thread_.joinable()) thread_ = std::thread([this] { Serve(); });
}

LineServer::~LineServer() { Shutdown(); }

void LineServer::Shutdown() {
  // The base destructor calls this again after a subclass's destructor has; the pipe set to -1
  // makes the second call do nothing.
  if (wakePipe_[0] < 0) return;
  stopping_ = true;
  [[maybe_unused]] auto written = write(wakePipe_[1], "x", 1);
  // Joined before the mutex is taken: the thread needs it to finish its pass, so holding it here
  // could deadlock.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  for (Client& client : clients_) Drop(client);
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
  close(wakePipe_[0]);
  close(wakePipe_[1]);
  wakePipe_[0] = wakePipe_[1] = -1;
}

bool LineServer::Listen() {
  listener_ = ListenOn(port_);
  return listener_ >= 0;
}

void LineServer::Kill() {
  std::lock_guard lock(mutex_);
  for (Client& client : clients_) Drop(client);
  clients_.clear();
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
  // Wakes poll, which may still be waiting on the descriptors just closed, so that Serve builds a
  // new set.
  [[maybe_unused]] auto written = write(wakePipe_[1], "x", 1);
}

bool LineServer::Restart() {
  std::lock_guard lock(mutex_);
  if (listener_ >= 0) return true;
  bool ok = Listen();
  [[maybe_unused]] auto written = write(wakePipe_[1], "x", 1);
  return ok;
}

void LineServer::SetMute(bool mute) {
  std::lock_guard lock(mutex_);
  mute_ = mute;
}

int LineServer::Connected() {
  std::lock_guard lock(mutex_);
  int count = 0;
  // Dropped clients stay in the list until the next pass of Serve and must not be counted.
  for (const Client& client : clients_) count += client.fd >= 0 ? 1 : 0;
  return count;
}

void LineServer::SendToAll(std::string_view bytes) {
  std::lock_guard lock(mutex_);
  for (Client& client : clients_) {
    if (client.fd >= 0 && client.loggedIn) Send(client, bytes);
  }
}

// Blocking sends on a non-blocking socket: the test's client always reads.
void LineServer::Send(Client& client, std::string_view bytes) {
  while (client.fd >= 0 && !bytes.empty()) {
    ssize_t sent = send(client.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
      // A full socket buffer gets up to two seconds to drain; after that the client is dropped,
      // and its fd of -1 ends the loop.
      pollfd wait{client.fd, POLLOUT, 0};
      if (poll(&wait, 1, 2000) <= 0) {
        Drop(client);
      }
    } else {
      Drop(client);
    }
  }
}

void LineServer::Drop(Client& client) {
  if (client.fd >= 0) close(client.fd);
  client.fd = -1;
}

void LineServer::Accept() {
  for (;;) {
    // The listener is non-blocking, so one wake-up takes every waiting connection until accept4
    // fails.
    int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    ++accepted_;
    Client client;
    client.fd = fd;
    clients_.push_back(std::move(client));
    if (!mute_) Greet(clients_.back());
  }
}

void LineServer::Read(Client& client) {
  char buffer[4096];
  for (;;) {
    ssize_t got = recv(client.fd, buffer, sizeof buffer, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
      Drop(client);
      return;
    }
    if (got < 0) return;
    // Bytes that arrive while mute are read and thrown away, so they are not answered when the
    // mute ends.
    if (mute_) continue;
    client.pending.append(buffer, static_cast<std::size_t>(got));
    std::size_t end;
    // One recv may bring several lines or part of one: "ab\r\ncd" gives the line "ab" and leaves
    // "cd" pending.
    while (client.fd >= 0 && (end = client.pending.find('\n')) != std::string::npos) {
      std::string line = client.pending.substr(0, end);
      client.pending.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Line(client, line);
      if (client.closing) Drop(client);
    }
  }
}

void LineServer::Serve() {
  while (!stopping_) {
    std::vector<pollfd> fds;
    {
      std::lock_guard lock(mutex_);
      std::erase_if(clients_, [](const Client& client) { return client.fd < 0; });
      fds.push_back({wakePipe_[0], POLLIN, 0});
      // A killed listener is -1 here; poll ignores negative descriptors, and the index of the
      // clients stays at 2.
      fds.push_back({listener_, POLLIN, 0});
      for (const Client& client : clients_) fds.push_back({client.fd, POLLIN, 0});
    }
    if (poll(fds.data(), fds.size(), 1000) <= 0) continue;
    if (fds[0].revents != 0) {
      char drained[64];
      while (read(wakePipe_[0], drained, sizeof drained) > 0) {
      }
    }
    // The mutex was free during poll, so the test may have changed the clients or the listener;
    // both are matched by descriptor, not by position.
    std::lock_guard lock(mutex_);
    if (listener_ >= 0 && fds[1].fd == listener_ && fds[1].revents != 0) Accept();
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      for (Client& client : clients_) {
        if (client.fd == fds[i].fd) Read(client);
      }
    }
  }
}

}  // namespace net_servers
