/*
 * Calls PageServer::Serve directly with hand-made requests, without a socket. Each request comes
 * with a time point, so the tests move the clock themselves and the rate limit does not depend on
 * how fast the machine runs. The server reads from the fixture's SnapshotBox, so a snapshot
 * published in the middle of a test shows in the next answer.
 */
#include "web/page_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "web/sample_snapshot.h"

namespace web {
namespace {

using Clock = std::chrono::steady_clock;

// Each test starts with version 7 of the sample snapshot already published. Servers are made
// inside the tests, after the box, and so are destroyed before it.
class PageServerTest : public ::testing::Test {
 protected:
  PageServerTest() { box.Publish(testing::SampleSnapshot()); }

  WebResponse Ask(PageServer& server, std::string_view path, std::string_view authorization = "",
                  std::string_view etag = "", std::string_view client = "192.0.2.1") {
    now += std::chrono::milliseconds(200);  // well within the rate
    return server.Serve({"GET", path, false, "localhost:8073", authorization, etag, client}, now);
  }

  SnapshotBox box;
  Clock::time_point now = Clock::now();
};

TEST_F(PageServerTest, TheDataAnswersWithItsVersionAndNotAgainWhenUnchanged) {
  PageServer server(box, std::make_shared<station_view::Outlines>(), "", true);
  WebResponse first = Ask(server, "/data.json");
  EXPECT_EQ(first.status, 200);
  // The tag is the snapshot's version in quotes, which is why version 7 gives "7" here. Sending it
  // back yields 304 until version 8 is published below; the old tag then brings a full answer
  // again.
  EXPECT_EQ(first.etag, "\"7\"");
  EXPECT_NE(first.body.find("\"call\":\"OH1AB\""), std::string::npos);
  EXPECT_EQ(first.body.find("<b>"), std::string::npos);
  EXPECT_EQ(Ask(server, "/data.json", "", "\"7\"").status, 304);
  box.Publish(testing::SampleSnapshot(8));
  EXPECT_EQ(Ask(server, "/data.json", "", "\"7\"").status, 200);
  WebResponse map = Ask(server, "/map/144.svg");
  EXPECT_EQ(map.contentType, "image/svg+xml");
  // One sample contact has markup as its call. The map must carry it as entities, and the JSON
  // above must not contain the raw tag either.
  EXPECT_NE(map.body.find("data-call=\"&lt;b&gt;X&lt;/b&gt;\""), std::string::npos);
}

TEST_F(PageServerTest, TheTokenGuardsTheDataNotThePagesOwnFiles) {
  PageServer server(box, std::make_shared<station_view::Outlines>(), "s3cret-token", false);
  EXPECT_EQ(Ask(server, "/").status, 200);
  EXPECT_EQ(Ask(server, "/page.js").status, 200);
  // The refused values are near misses: no header, a last letter in the wrong case, the right
  // token with more behind it, and the token without "Bearer ". With the two pages above this
  // makes 17 requests from one client, so the clock step in Ask matters here.
  for (std::string_view path : {"/data.json", "/map/144.svg", "/rates/all.svg"}) {
    EXPECT_EQ(Ask(server, path).status, 401) << path;
    EXPECT_EQ(Ask(server, path, "Bearer s3cret-tokeN").status, 401) << path;
    EXPECT_EQ(Ask(server, path, "Bearer s3cret-token-and-more").status, 401) << path;
    EXPECT_EQ(Ask(server, path, "s3cret-token").status, 401) << path;
    EXPECT_EQ(Ask(server, path, "Bearer s3cret-token").status, 200) << path;
  }
}

TEST_F(PageServerTest, AClientThatAsksTooOftenWaits) {
  PageServer server(box, std::make_shared<station_view::Outlines>(), "", true);
  int refused = 0;
  for (int i = 0; i < 100; ++i) {
    // Serve is called directly because Ask would move the clock. With now standing still no
    // allowance comes back, so exactly RequestBurst of the 100 requests pass and the rest get 429.
    WebResponse answer = server.Serve({"GET", "/page.css", false, "localhost", "", "", "192.0.2.7"}, now);
    if (answer.status == 429) {
      ++refused;
      EXPECT_EQ(answer.retryAfter, 1);
    }
  }
  EXPECT_EQ(refused, 100 - static_cast<int>(RequestBurst));
  // The allowance is kept per client address, so a second address is served at the very same
  // moment.
  EXPECT_EQ(server.Serve({"GET", "/", false, "localhost", "", "", "192.0.2.8"}, now).status, 200) << "another client";
  now += std::chrono::seconds(1);
  EXPECT_EQ(server.Serve({"GET", "/", false, "localhost", "", "", "192.0.2.7"}, now).status, 200) << "a second later";
}

TEST(HostHeaderTest, OnlyThisComputersNames) {
  for (std::string_view host : {"localhost", "localhost:8073", "127.0.0.1:8073", "127.1.2.3", "[::1]:8073", "[::1]"}) {
    EXPECT_TRUE(IsLoopbackHostHeader(host)) << host;
  }
  // A loopback name at the start is not enough: "127.0.0.1.evil.example" and
  // "localhost.evil.example" must fail, as must an empty host and a bracket left open.
  for (std::string_view host : {"", "evil.example", "evil.example:8073", "127.0.0.1.evil.example", "[::1", "[::2]:80",
                                "192.168.1.10:8073", "localhost.evil.example"}) {
    EXPECT_FALSE(IsLoopbackHostHeader(host)) << host;
  }
}

}  // namespace
}  // namespace web
