#pragma once
// The few socket services the station page's server needs: a listening TCP
// socket on one address, waiting for it (or a doorbell) to become
// readable, cutting a connection short, and the text of a peer's address.
// The HTTP itself is the server library's.
#include <optional>
#include <string>
#include <string_view>

#include "platform/doorbell.h"

namespace platform {

// A bind address: an IPv4 address, an IPv6 address (without brackets) or
// "localhost" (127.0.0.1).
struct ListenAddress {
  std::string host;
  int port = 0;
};

// "HOST:PORT", "[V6]:PORT", or ":PORT" / "PORT" for 127.0.0.1. False with
// the reason for anything else (a name other than localhost, a port
// outside 1-65535).
bool ParseListenAddress(std::string_view text, ListenAddress& address, std::string& error);
// True for 127.0.0.0/8, ::1 and localhost.
bool IsLoopbackHost(std::string_view host);

// A non-blocking socket bound to the address and listening, close-on-exec;
// -1 with the system's reason.
int ListenTcp(const ListenAddress& address, std::string& error);
void CloseSocket(int fd);
// The port a listening socket is bound to (for one bound to port 0); 0 when unknown.
int LocalPort(int fd);
// Ends both directions of a connection; whoever polls it sees it closed.
void ShutdownSocket(int fd);

enum class WaitResult { Readable, Rung, TimedOut };
// Waits until fd is readable, the doorbell rings (drained then) or the
// timeout passes (negative: no timeout).
WaitResult WaitReadable(int fd, Doorbell& doorbell, int timeoutMs);

// "192.0.2.1" or "2001:db8::1" of a struct sockaddr (IPv4 or IPv6); "?" for
// anything else or null.
std::string SocketAddressText(const void* sockaddr);

}  // namespace platform
