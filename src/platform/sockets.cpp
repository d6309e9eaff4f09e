#include "platform/sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/fd_io.h"

namespace platform {
namespace {

bool ParsePort(std::string_view text, int& port) {
  if (text.empty() || text.size() > 5 || text.front() == '0') return false;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), port);
  return problem == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 65535;
}

bool IsIpv4(const std::string& host) {
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1;
}

bool IsIpv6(const std::string& host) {
  in6_addr address{};
  return inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

}  // namespace

bool ParseListenAddress(std::string_view text, ListenAddress& address, std::string& error) {
  std::string_view host, port = text;
  if (!text.empty() && text.front() == '[') {
    auto close = text.find("]:");
    if (close == std::string_view::npos) {
      error = "an IPv6 address goes in brackets before :PORT, as [::1]:8073";
      return false;
    }
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else if (auto colon = text.rfind(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  if (!ParsePort(port, address.port)) {
    error = "not a port (1-65535): " + std::string(port);
    return false;
  }
  address.host = host.empty() || host == "localhost" ? "127.0.0.1" : std::string(host);
  bool bracketed = !text.empty() && text.front() == '[';
  if (bracketed ? !IsIpv6(address.host) : !IsIpv4(address.host)) {
    error = "not an IPv4 address or a bracketed IPv6 address: " + std::string(host);
    return false;
  }
  return true;
}

bool IsLoopbackHost(std::string_view host) {
  std::string text(host);
  if (text == "localhost" || text == "::1") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

int ListenTcp(const ListenAddress& address, std::string& error) {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = IsIpv6(address.host) ? AF_INET6 : AF_INET;
  if (family == AF_INET6) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(address.port));
    inet_pton(AF_INET6, address.host.c_str(), &v6->sin6_addr);
    length = sizeof *v6;
  } else {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(address.port));
    if (inet_pton(AF_INET, address.host.c_str(), &v4->sin_addr) != 1) {
      error = "not an address: " + address.host;
      return -1;
    }
    length = sizeof *v4;
  }
  int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
  if (bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 || listen(fd, 16) != 0) {
    error = std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}

void CloseSocket(int fd) {
  if (fd >= 0) close(fd);
}

int LocalPort(int fd) {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0) return 0;
  if (storage.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
  if (storage.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
  return 0;
}

void ShutdownSocket(int fd) { shutdown(fd, SHUT_RDWR); }

WaitResult WaitReadable(int fd, Doorbell& doorbell, int timeoutMs) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {doorbell.Fd(), POLLIN, 0}};
  int ready = RetryOnInterrupt([&] { return poll(fds, 2, timeoutMs); });
  if (ready <= 0) return WaitResult::TimedOut;
  if (fds[1].revents != 0) {
    doorbell.Drain();
    return WaitResult::Rung;
  }
  return WaitResult::Readable;
}

std::string SocketAddressText(const void* address) {
  if (address == nullptr) return "?";
  char text[INET6_ADDRSTRLEN] = "?";
  sa_family_t family = 0;
  std::memcpy(&family, static_cast<const char*>(address) + offsetof(sockaddr, sa_family), sizeof family);
  if (family == AF_INET) {
    sockaddr_in v4;
    std::memcpy(&v4, address, sizeof v4);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
  } else if (family == AF_INET6) {
    sockaddr_in6 v6;
    std::memcpy(&v6, address, sizeof v6);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
  }
  return text;
}

}  // namespace platform
