#pragma once
// The HTTP server of the station page: libmicrohttpd, driven by one thread
// of ours ("web"), on a listening socket opened beforehand. It is built for
// hostile clients: a few connections per client and in all, a small memory
// pool per connection (which bounds the request's headers), and every
// connection must deliver a whole request within RequestDeadline of its
// start or of its last answer, or it is cut. The foreground never waits
// for it; Stop ends every connection at once.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/doorbell.h"
#include "web/page_server.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace web {

inline constexpr std::chrono::seconds RequestDeadline{5};
inline constexpr unsigned ConnectionLimit = 32;
inline constexpr unsigned ConnectionsPerClient = 12;
inline constexpr std::size_t ConnectionMemory = 16 * 1024;

class HttpServer {
 public:
  // Takes over listenFd (closed by the stop).
  HttpServer(int listenFd, PageServer& pages);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  bool Start(std::string& error);
  void Stop();

  struct Connection;

 private:
  void Run();
  int NextWakeMs() const;
  void CutOverdue();

  int listenFd_;
  PageServer& pages_;
  MHD_Daemon* daemon_ = nullptr;
  platform::Doorbell doorbell_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;

 public:
  // The server thread's own: the open connections (callbacks of the library).
  Connection* first_ = nullptr;
  PageServer& Pages() { return pages_; }
};

}  // namespace web
