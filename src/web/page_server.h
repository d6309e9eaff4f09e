#pragma once
// What the server answers, apart from the HTTP itself: a fixed table of
// paths and nothing else, GET and HEAD only, the token where one is asked
// for, and a limit of requests per client. Runs on the server thread.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "station_view/outlines.h"
#include "web/page_cache.h"
#include "web/station_snapshot.h"

namespace web {

struct WebRequest {
  std::string_view method;
  std::string_view path;           // as the server library decoded it, without the query
  bool hasQuery = false;           // the page never sends one
  std::string_view host;           // the Host header
  std::string_view authorization;  // "Bearer TOKEN"
  std::string_view ifNoneMatch;
  std::string_view client;         // the peer's address
};

struct WebResponse {
  int status = 200;
  std::string_view contentType = "text/plain; charset=utf-8";
  std::string body;
  std::string etag;     // empty: none
  int retryAfter = 0;   // seconds, for 429
  bool head = false;    // send the headers only
};

// Requests a client may make: a burst, then so many a second.
inline constexpr double RequestBurst = 40;
inline constexpr double RequestsPerSecond = 10;
struct RequestRate {
  double burst = RequestBurst;
  double perSecond = RequestsPerSecond;
};
inline constexpr std::size_t ClientsTracked = 256;
inline constexpr std::size_t PathLimit = 64;

class PageServer {
 public:
  // loopbackOnly: the server listens on this computer's own address, so
  // only a Host of this computer is answered (a web site's script cannot
  // reach the page through a name that points here).
  PageServer(const SnapshotBox& box, std::shared_ptr<const station_view::Outlines> outlines, std::string token,
             bool loopbackOnly, RequestRate rate = {});

  WebResponse Serve(const WebRequest& request, std::chrono::steady_clock::time_point now);

 private:
  bool WithinRate(std::string_view client, std::chrono::steady_clock::time_point now);
  bool TokenMatches(std::string_view authorization) const;
  WebResponse Data(std::string_view path, std::string_view ifNoneMatch);

  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point last;
  };

  const SnapshotBox& box_;
  PageCache cache_;
  std::string token_;
  bool loopbackOnly_;
  RequestRate rate_;
  std::map<std::string, Bucket, std::less<>> clients_;
};

// True for a Host header naming this computer: localhost or a loopback
// address, with or without a port.
bool IsLoopbackHostHeader(std::string_view host);

}  // namespace web
