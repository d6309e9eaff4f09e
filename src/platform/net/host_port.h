#pragma once
// HOST[:PORT] as the command line gives a server: a host name or an IPv4
// address, or an IPv6 address in brackets ([::1]:7300); without a port the
// default one. Only the characters of host names and addresses are taken,
// so the text can never be more than an address.
#include <string>
#include <string_view>

namespace platform {

struct HostPort {
  std::string host;
  int port = 0;
  std::string Text() const;  // as it was given, with the port: "host:7300", "[::1]:7300"
};

// False with the reason for anything else.
bool ParseHostPort(std::string_view text, int defaultPort, HostPort& address, std::string& error);

}  // namespace platform
