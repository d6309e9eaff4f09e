// The only file that includes libmicrohttpd. The library runs in its
// "external select" mode with epoll: every callback runs on the web thread,
// inside MHD_run.
#include "web/http_server.h"

#include <microhttpd.h>

#include <algorithm>
#include <limits>

#include "platform/sockets.h"
#include "platform/thread_name.h"

namespace web {

using Clock = std::chrono::steady_clock;

// One open connection, in a list of the server's.
struct HttpServer::Connection {
  int fd = -1;
  Clock::time_point deadline = Clock::time_point::max();
  Connection* next = nullptr;
  Connection* previous = nullptr;
};

namespace {

constexpr std::string_view Policy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

std::string_view Header(MHD_Connection* connection, const char* name) {
  const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  return value ? std::string_view(value) : std::string_view();
}

MHD_Result CountArgument(void* count, MHD_ValueKind, const char*, const char*) {
  ++*static_cast<int*>(count);
  return MHD_YES;
}

HttpServer::Connection* ConnectionOf(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<HttpServer::Connection*>(info->socket_context) : nullptr;
}

MHD_Result Answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                  const char*, size_t* uploadSize, void** requestState) {
  auto* server = static_cast<HttpServer*>(cls);
  if (*requestState == nullptr) {
    // The request's headers are all here: its deadline is met.
    if (HttpServer::Connection* c = ConnectionOf(connection)) c->deadline = Clock::time_point::max();
  }
  *requestState = server;
  *uploadSize = 0;  // a body is never read: nothing here takes one
  int arguments = 0;
  MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, CountArgument, &arguments);
  const MHD_ConnectionInfo* peer = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  std::string client = platform::SocketAddressText(peer ? peer->client_addr : nullptr);
  WebRequest request{method, url, arguments > 0, Header(connection, "Host"), Header(connection, "Authorization"),
                     Header(connection, "If-None-Match"), client};
  WebResponse answer = server->Pages().Serve(request, Clock::now());

  MHD_Response* response =
      MHD_create_response_from_buffer(answer.body.size(), answer.body.data(), MHD_RESPMEM_MUST_COPY);
  if (response == nullptr) return MHD_NO;
  MHD_add_response_header(response, "Content-Type", std::string(answer.contentType).c_str());
  MHD_add_response_header(response, "Cache-Control", "no-cache");
  MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
  MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
  MHD_add_response_header(response, "X-Frame-Options", "DENY");
  MHD_add_response_header(response, "Content-Security-Policy", std::string(Policy).c_str());
  if (!answer.etag.empty()) MHD_add_response_header(response, "ETag", answer.etag.c_str());
  if (answer.retryAfter > 0) MHD_add_response_header(response, "Retry-After", std::to_string(answer.retryAfter).c_str());
  if (answer.status == 405) MHD_add_response_header(response, "Allow", "GET, HEAD");
  MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
  MHD_destroy_response(response);
  return queued;
}

void Notify(void* cls, MHD_Connection* connection, void** socketContext, MHD_ConnectionNotificationCode code) {
  auto* server = static_cast<HttpServer*>(cls);
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    auto* c = new HttpServer::Connection;
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    c->fd = info ? info->connect_fd : -1;
    c->deadline = Clock::now() + RequestDeadline;
    c->next = server->first_;
    if (c->next) c->next->previous = c;
    server->first_ = c;
    *socketContext = c;
  } else if (auto* c = static_cast<HttpServer::Connection*>(*socketContext)) {
    if (c->previous) c->previous->next = c->next;
    if (c->next) c->next->previous = c->previous;
    if (server->first_ == c) server->first_ = c->next;
    delete c;
    *socketContext = nullptr;
  }
}

void Completed(void*, MHD_Connection* connection, void**, MHD_RequestTerminationCode) {
  // The next request of a kept connection has its own deadline.
  if (HttpServer::Connection* c = ConnectionOf(connection)) c->deadline = Clock::now() + RequestDeadline;
}

}  // namespace

HttpServer::HttpServer(int listenFd, PageServer& pages) : listenFd_(listenFd), pages_(pages) {}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Start(std::string& error) {
  daemon_ = MHD_start_daemon(MHD_USE_EPOLL, 0, nullptr, nullptr, Answer, this,                       //
                             MHD_OPTION_LISTEN_SOCKET, listenFd_,                                     //
                             MHD_OPTION_CONNECTION_LIMIT, ConnectionLimit,                            //
                             MHD_OPTION_PER_IP_CONNECTION_LIMIT, ConnectionsPerClient,                //
                             MHD_OPTION_CONNECTION_MEMORY_LIMIT, ConnectionMemory,                    //
                             MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(2 * RequestDeadline.count()),
                             MHD_OPTION_NOTIFY_CONNECTION, Notify, this,                              //
                             MHD_OPTION_NOTIFY_COMPLETED, Completed, this,                            //
                             MHD_OPTION_END);
  if (daemon_ == nullptr) {
    error = "the HTTP server did not start";
    platform::CloseSocket(listenFd_);
    listenFd_ = -1;
    return false;
  }
  listenFd_ = -1;  // the library's now
  thread_ = std::thread([this] { Run(); });
  return true;
}

void HttpServer::Stop() {
  if (thread_.joinable()) {
    stopping_ = true;
    doorbell_.Ring();
    thread_.join();
  }
  if (daemon_ != nullptr) {
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
  }
  platform::CloseSocket(listenFd_);
  listenFd_ = -1;
}

int HttpServer::NextWakeMs() const {
  Clock::time_point now = Clock::now();
  Clock::time_point next = Clock::time_point::max();
  for (const Connection* c = first_; c; c = c->next) next = std::min(next, c->deadline);
  long long wait = -1;
  if (next != Clock::time_point::max()) {
    wait = std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
  }
  MHD_UNSIGNED_LONG_LONG library = 0;
  if (MHD_get_timeout(daemon_, &library) == MHD_YES) {
    long long mine = static_cast<long long>(std::min<MHD_UNSIGNED_LONG_LONG>(library, 60000));
    wait = wait < 0 ? mine : std::min(wait, mine);
  }
  return static_cast<int>(std::min<long long>(wait, std::numeric_limits<int>::max()));
}

void HttpServer::CutOverdue() {
  Clock::time_point now = Clock::now();
  for (Connection* c = first_; c; c = c->next) {
    if (c->deadline > now) continue;
    platform::ShutdownSocket(c->fd);
    c->deadline = Clock::time_point::max();
  }
}

void HttpServer::Run() {
  platform::NameThisThread("web");
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_EPOLL_FD);
  int epollFd = info ? info->epoll_fd : -1;
  while (!stopping_.load()) {
    (void)platform::WaitReadable(epollFd, doorbell_, NextWakeMs());
    if (stopping_.load()) break;
    MHD_run(daemon_);
    CutOverdue();
  }
}

}  // namespace web
