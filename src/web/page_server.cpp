#include "web/page_server.h"

#include <algorithm>
#include <utility>

#include "platform/sockets.h"
#include "station_view/station_figures.h"
#include "web/page_assets.h"

namespace web {
namespace {

WebResponse Text(int status, std::string body) {
  WebResponse response;
  response.status = status;
  response.body = std::move(body);
  return response;
}

bool Ends(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "/map/144.svg" -> 144's band; "/rates/all.svg" -> 0.
std::optional<int> BandPath(std::string_view path, std::string_view prefix, bool allowed0) {
  if (path.substr(0, prefix.size()) != prefix || !Ends(path, ".svg")) return std::nullopt;
  std::string_view label = path.substr(prefix.size(), path.size() - prefix.size() - 4);
  if (allowed0 && label == "all") return 0;
  return station_view::BandOfLabel(label);
}

}  // namespace

bool IsLoopbackHostHeader(std::string_view host) {
  std::string_view name = host;
  if (!name.empty() && name.front() == '[') {
    auto close = name.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view rest = name.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    name = name.substr(1, close - 1);
  } else if (auto colon = name.find(':'); colon != std::string_view::npos) {
    name = name.substr(0, colon);
  }
  return !name.empty() && platform::IsLoopbackHost(name);
}

PageServer::PageServer(const SnapshotBox& box, std::shared_ptr<const station_view::Outlines> outlines, std::string token,
                       bool loopbackOnly, RequestRate rate)
    : box_(box), cache_(std::move(outlines)), token_(std::move(token)), loopbackOnly_(loopbackOnly), rate_(rate) {}

bool PageServer::WithinRate(std::string_view client, std::chrono::steady_clock::time_point now) {
  auto found = clients_.find(client);
  if (found == clients_.end()) {
    if (clients_.size() >= ClientsTracked) {
      // The client heard of longest ago makes room.
      auto oldest = std::min_element(clients_.begin(), clients_.end(),
                                     [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
      clients_.erase(oldest);
    }
    found = clients_.emplace(std::string(client), Bucket{rate_.burst, now}).first;
  }
  Bucket& bucket = found->second;
  double seconds = std::chrono::duration<double>(now - bucket.last).count();
  bucket.tokens = std::min(rate_.burst, bucket.tokens + std::max(0.0, seconds) * rate_.perSecond);
  bucket.last = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

bool PageServer::TokenMatches(std::string_view authorization) const {
  constexpr std::string_view Scheme = "Bearer ";
  if (authorization.substr(0, Scheme.size()) != Scheme) return false;
  std::string_view given = authorization.substr(Scheme.size());
  // Every byte is compared, whatever differs first.
  unsigned difference = given.size() == token_.size() ? 0 : 1;
  for (std::size_t i = 0; i < token_.size(); ++i) {
    difference |= static_cast<unsigned char>(token_[i]) ^ static_cast<unsigned char>(i < given.size() ? given[i] : 0);
  }
  return difference == 0;
}

WebResponse PageServer::Data(std::string_view path, std::string_view ifNoneMatch) {
  std::shared_ptr<const StationSnapshot> snapshot = box_.Current();
  if (!snapshot) return Text(503, "the log is not loaded yet\n");
  cache_.Update(snapshot);
  WebResponse response;
  response.etag = "\"" + std::to_string(cache_.Version()) + "\"";
  if (ifNoneMatch == response.etag) {
    response.status = 304;
    return response;
  }
  if (path == "/data.json") {
    response.contentType = "application/json";
    response.body = cache_.Json();
  } else if (std::optional<int> band = BandPath(path, "/map/", false)) {
    response.contentType = "image/svg+xml";
    response.body = cache_.MapSvg(*band);
  } else if (std::optional<int> rates = BandPath(path, "/rates/", true)) {
    response.contentType = "image/svg+xml";
    response.body = cache_.RateSvg(*rates);
  } else {
    return Text(404, "not found\n");
  }
  return response;
}

WebResponse PageServer::Serve(const WebRequest& request, std::chrono::steady_clock::time_point now) {
  if (!WithinRate(request.client, now)) {
    WebResponse response = Text(429, "too many requests\n");
    response.retryAfter = 1;
    return response;
  }
  bool head = request.method == "HEAD";
  if (request.method != "GET" && !head) return Text(405, "this page is read-only: GET and HEAD only\n");
  if (loopbackOnly_ && !IsLoopbackHostHeader(request.host)) return Text(421, "this page answers only as localhost\n");
  std::string_view path = request.path;
  if (request.hasQuery || path.size() > PathLimit || path.find("..") != std::string_view::npos ||
      path.find('\\') != std::string_view::npos || path.find('%') != std::string_view::npos ||
      std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; })) {
    WebResponse response = Text(400, "bad path\n");
    response.head = head;
    return response;
  }
  WebResponse response;
  if (const PageAsset* asset = FindPageAsset(path)) {
    response.contentType = asset->contentType;
    response.body = std::string(asset->text);
  } else if (path == "/data.json" || path.substr(0, 5) == "/map/" || path.substr(0, 7) == "/rates/") {
    if (!token_.empty() && !TokenMatches(request.authorization)) {
      response = Text(401, "{\"token\":\"needed\"}");
      response.contentType = "application/json";
    } else {
      response = Data(path, request.ifNoneMatch);
    }
  } else {
    response = Text(404, "not found\n");
  }
  response.head = head;
  return response;
}

}  // namespace web
