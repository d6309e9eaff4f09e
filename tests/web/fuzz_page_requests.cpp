// The page server's answer to any request: the input is split at NUL bytes
// into method, path, Host, Authorization and If-None-Match. Whatever comes,
// the answer is one of the few statuses the server gives, a path outside
// the server's own table is never answered with 200, a request that is not
// GET or HEAD never with data, and the data never carries markup of the
// log's texts.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "web/page_server.h"
#include "web/sample_snapshot.h"

namespace {

bool Known(std::string_view path) {
  static const std::vector<std::string_view> paths = {"/", "/page.js", "/page.css", "/data.json", "/rates/all.svg"};
  for (std::string_view known : paths) {
    if (path == known) return true;
  }
  for (std::string_view prefix : {"/map/", "/rates/"}) {
    if (path.substr(0, prefix.size()) == prefix && path.size() > prefix.size() + 4 &&
        path.substr(path.size() - 4) == ".svg") {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static web::SnapshotBox box;
  static bool published = false;
  if (!published) {
    box.Publish(web::testing::SampleSnapshot());
    published = true;
  }
  static web::PageServer server(box, std::make_shared<station_view::Outlines>(), "fuzz-token-1", false, {1e9, 1e9});
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[5];
  for (auto& part : parts) {
    auto end = input.find('\0');
    part = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  web::WebRequest request{parts[0], parts[1], false, parts[2], parts[3], parts[4], "192.0.2.1"};
  web::WebResponse answer = server.Serve(request, std::chrono::steady_clock::now());
  switch (answer.status) {
    case 200: case 304: case 400: case 401: case 404: case 405: case 429: break;
    default: std::abort();
  }
  bool read = parts[0] == "GET" || parts[0] == "HEAD";
  if (answer.status == 200 && (!read || !Known(parts[1]))) std::abort();
  if (answer.status == 200 && parts[1] == "/data.json" && answer.body.find("<b>") != std::string::npos) std::abort();
  return 0;
}
