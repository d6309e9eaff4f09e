/*
 * Splits HOST[:PORT] text into a host and a port and checks the form of both; nothing is looked up
 * on the network. ParseHostPort cuts the text, then ValidHost and ParsePort judge the pieces, and
 * address is written only when both pass.
 */
#include "platform/net/host_port.h"

#include <charconv>

namespace platform {
namespace {

bool HostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

bool ValidHost(std::string_view host, bool bracketed) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    if (!HostCharacter(c) && !(bracketed && c == ':')) return false;
  }
  // Brackets are for addresses with colons, so "[localhost]:7300" is refused.
  return !bracketed || host.find(':') != std::string_view::npos;
}

bool ParsePort(std::string_view text, int& port) {
  // Five digits fit an int. "0" and "07300" fail here, "73x" at the end check and "70000" at the
  // range.
  if (text.empty() || text.size() > 5 || text.front() == '0') return false;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), port);
  return problem == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 65535;
}

}  // namespace

std::string HostPort::Text() const {
  std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return shown + ":" + std::to_string(port);
}

bool ParseHostPort(std::string_view text, int defaultPort, HostPort& address, std::string& error) {
  if (text.find('@') != std::string_view::npos) {
    error = "no user or password in the address";  // and none of it shown back
    return false;
  }
  std::string_view host = text;
  std::string_view port;
  bool bracketed = !text.empty() && text.front() == '[';
  if (bracketed) {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
      error = "an IPv6 address needs its closing ]";
      return false;
    }
    host = text.substr(1, close - 1);
    std::string_view after = text.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') {
        error = "unexpected text after the address";
        return false;
      }
      port = after.substr(1);
      if (port.empty()) {
        error = "the port after : is missing";
        return false;
      }
    }
  } else if (std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    // Splitting at the last colon turns an unbracketed "::1" into host ":" and port "1"; ValidHost
    // then refuses the colon.
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (port.empty()) {
      error = "the port after : is missing";
      return false;
    }
  }
  if (!ValidHost(host, bracketed)) {
    error = "not a host name or address: " + std::string(host);
    return false;
  }
  // Without a port in the text the default stays; ParsePort is called only when the text gave one.
  int number = defaultPort;
  if (!port.empty() && !ParsePort(port, number)) {
    error = "not a port (1-65535): " + std::string(port);
    return false;
  }
  address.host = std::string(host);
  address.port = number;
  return true;
}

}  // namespace platform
