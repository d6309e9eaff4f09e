#pragma once
// A plain HTTP client for the tests, on raw sockets: it sends whatever
// bytes a test gives (well-formed or hostile) and reads what comes back
// until the server closes or the patience runs out.
#include <string>
#include <string_view>

namespace web::testing {

struct RawAnswer {
  int status = 0;       // 0: no status line came
  std::string head;     // the status line and headers
  std::string body;
  bool closed = false;  // the server closed the connection
};

// A connection to 127.0.0.1:port; -1 when refused.
int Connect(int port);
void Send(int fd, std::string_view bytes);
void Close(int fd);
// Reads until the server closes or patienceMs passes without a byte.
RawAnswer ReadAnswer(int fd, int patienceMs = 5000);
// True when the server closed the connection (within patienceMs).
bool ClosedByServer(int fd, int patienceMs);

// Sends the bytes on a fresh connection and reads the answer.
RawAnswer Exchange(int port, std::string_view bytes);
// GET path with Host localhost and the headers given ("Name: value\r\n"...).
RawAnswer Get(int port, std::string_view path, std::string_view headers = "");

}  // namespace web::testing
