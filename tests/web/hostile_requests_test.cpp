// The server over real sockets: a table of hostile requests, slow clients
// that are cut, and a stop that waits for no client.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness/wait_until.h"
#include "platform/sockets.h"
#include "web/http_client.h"
#include "web/http_server.h"
#include "web/page_server.h"
#include "web/sample_snapshot.h"

namespace web {
namespace {

using testing::Get;

// Runs a real HttpServer on a loopback socket for each test and talks to it over TCP, so request
// parsing, connection limits and stopping are exercised together with PageServer's answers. SetUp
// publishes the sample snapshot, binds a port, reads its number back and starts the server; the
// tests then reach it only through that port. Several tests hold connections open with unfinished
// requests and check what other clients still get. The members are declared in the order they
// depend on each other: pages is built from box and the server from pages, so destruction runs the
// other way round.
class HostileRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.Publish(testing::SampleSnapshot());
    std::string error;
    // Port 0 lets the system pick a free port, so parallel test runs do not collide; LocalPort
    // then tells which one it was.
    int fd = platform::ListenTcp({"127.0.0.1", 0}, error);
    ASSERT_GE(fd, 0) << error;
    port = platform::LocalPort(fd);
    server = std::make_unique<HttpServer>(fd, pages);
    ASSERT_TRUE(server->Start(error)) << error;
  }
  void TearDown() override { server->Stop(); }

  SnapshotBox box;
  PageServer pages{box, std::make_shared<station_view::Outlines>(), "", true};
  std::unique_ptr<HttpServer> server;
  int port = 0;
};

TEST_F(HostileRequestsTest, OnlyTheServersOwnPathsAreAnswered) {
  struct Case {
    std::string request;
    int status;
  };
  // A valid Host keeps these rows about the path or method; the 421 rows spell out their own
  // headers instead. The text ends one header line, so each row still has to add the blank line
  // that ends the head.
  const std::string host = "Host: localhost\r\nConnection: close\r\n";
  // The expected statuses also fix which check wins: GET /TEST.144 is 404 but PUT /TEST.144 is
  // 405, so the method outranks an unknown path. Likewise /page.js with a query is 400 although
  // the path itself exists.
  const std::vector<Case> cases = {
      {"GET / HTTP/1.1\r\n" + host + "\r\n", 200},
      {"HEAD /data.json HTTP/1.1\r\n" + host + "\r\n", 200},
      {"GET /map/144.svg HTTP/1.1\r\n" + host + "\r\n", 200},
      {"GET /../../../etc/passwd HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /map/..%2f..%2fTEST.PAR HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /map/%2e%2e.svg HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /page.js%20 HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /..\\..\\TEST.PAR HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET /etc/passwd HTTP/1.1\r\n" + host + "\r\n", 404},
      {"GET //etc/passwd HTTP/1.1\r\n" + host + "\r\n", 404},
      {"GET /TEST.144 HTTP/1.1\r\n" + host + "\r\n", 404},
      {"GET /map/145.svg HTTP/1.1\r\n" + host + "\r\n", 404},
      {"GET /page.js?callback=x HTTP/1.1\r\n" + host + "\r\n", 400},
      {"GET http://evil.example/ HTTP/1.1\r\n" + host + "\r\n", 404},
      {"POST /data.json HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\nhello", 405},
      {"PUT /TEST.144 HTTP/1.1\r\n" + host + "Content-Length: 4\r\n\r\nJUNK", 405},
      {"DELETE /data.json HTTP/1.1\r\n" + host + "\r\n", 405},
      {"OPTIONS * HTTP/1.1\r\n" + host + "\r\n", 405},
      {"TRACE / HTTP/1.1\r\n" + host + "\r\n", 405},
      {"GET /data.json HTTP/1.1\r\nHost: evil.example\r\nConnection: close\r\n\r\n", 421},
      {"GET /data.json HTTP/1.1\r\nConnection: close\r\n\r\n", 421},  // no Host: not this computer
      {"GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n" + host + "\r\n", 414},
      {"GET / HTTP/1.1\r\n" + host + "X-Big: " + std::string(20000, 'b') + "\r\n\r\n", 431},
      {"GET / HTTP/1.1\r\n" + host + [] {
         // Many tiny headers instead of one huge one: 2000 lines of 8 to 11 bytes, 20890 bytes in
         // all, so no single line is long and the head must be refused as a whole.
         std::string many;
         for (int i = 0; i < 2000; ++i) many += "X-" + std::to_string(i) + ": y\r\n";
         return many;
       }() + "\r\n", 431},
  };
  for (const Case& c : cases) {
    testing::RawAnswer answer = testing::Exchange(port, c.request);
    EXPECT_EQ(answer.status, c.status) << c.request.substr(0, 60) << "\n" << answer.head;
    if (c.status == 405) {
      EXPECT_NE(answer.head.find("Allow: GET, HEAD"), std::string::npos);
    }
  }
  // Bytes that are no HTTP at all get no answer that matters; the server goes on.
  for (std::string junk : {std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), std::string("\r\n\r\n\r\n"),
                           std::string("GET\r\n\r\n"), std::string(70000, '\0')}) {
    testing::RawAnswer answer = testing::Exchange(port, junk);
    EXPECT_TRUE(answer.status == 0 || answer.status == 400 || answer.status == 414) << answer.head;
  }
  EXPECT_EQ(Get(port, "/").status, 200);
}

TEST_F(HostileRequestsTest, SlowClientsAreCutAndOthersServedMeanwhile) {
  // Clients that send their request a byte at a time, and one that sends nothing.
  std::vector<int> slow;
  for (int i = 0; i < 8; ++i) slow.push_back(testing::Connect(port));
  int silent = testing::Connect(port);
  ASSERT_GE(silent, 0);
  // No blank line ends this request, so it stays unfinished however much of it is sent.
  const std::string request = "GET /data.json HTTP/1.1\r\nHost: localhost\r\nX-Padding: " + std::string(4000, 'p');
  std::size_t sent = 0;
  bool allCut = harness::WaitUntil(
      [&] {
        // Every slow client gets the same next byte, one per round; the modulo keeps the index
        // inside the string, as substr throws beyond its end.
        for (int fd : slow) testing::Send(fd, request.substr(sent % request.size(), 1));
        ++sent;
        for (int fd : slow) {
          // One client still open is enough to go on for another round, and the clients already
          // cut are sent to again as well.
          if (!testing::ClosedByServer(fd, 0)) return false;
        }
        return true;
      },
      std::chrono::seconds(15), std::chrono::milliseconds(100));
  EXPECT_TRUE(allCut) << "clients still dribbling after " << sent << " bytes each";
  // At one byte per 100 ms, 15 seconds allow about 150 bytes, far fewer than the 4000 of padding
  // alone, so only a time limit can end these connections.
  EXPECT_LT(sent, request.size()) << "the requests were cut before they were whole";
  EXPECT_TRUE(testing::ClosedByServer(silent, 5000));
  for (int fd : slow) testing::Close(fd);
  testing::Close(silent);
  EXPECT_EQ(Get(port, "/data.json").status, 200);
}

TEST_F(HostileRequestsTest, WhileSlowClientsHoldConnectionsThePageIsServed) {
  std::vector<int> slow;
  for (int i = 0; i < 8; ++i) {
    slow.push_back(testing::Connect(port));
    testing::Send(slow.back(), "GET /data.json HTTP/1.1\r\nHo");
  }
  // The eight held connections and these requests share one client address, so
  // ConnectionsPerClient must leave room beyond eight.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get(port, "/data.json").status, 200);
  for (int fd : slow) testing::Close(fd);
}

TEST_F(HostileRequestsTest, MoreConnectionsThanTheLimitAreRefusedNotQueued) {
  std::vector<int> held;
  for (unsigned i = 0; i < ConnectionsPerClient + 8; ++i) held.push_back(testing::Connect(port));
  int refused = 0;
  for (int fd : held) {
    if (testing::ClosedByServer(fd, 200)) ++refused;
  }
  // At least 8, not exactly 8: each probe of an open connection may wait, and meanwhile the server
  // may also cut held ones for sending nothing.
  EXPECT_GE(refused, 8);
  for (int fd : held) testing::Close(fd);
  // The server may take a moment to notice the closed connections and free their places, so the
  // request is retried until one gets through.
  EXPECT_TRUE(harness::WaitUntil([&] { return Get(port, "/").status == 200; }));
}

TEST_F(HostileRequestsTest, TheStopWaitsForNoClient) {
  std::vector<int> held;
  for (int i = 0; i < 6; ++i) {
    held.push_back(testing::Connect(port));
    testing::Send(held.back(), "GET / HTTP/1.1\r\nHost: local");
  }
  ASSERT_EQ(Get(port, "/").status, 200);
  auto before = std::chrono::steady_clock::now();
  // TearDown calls Stop again after this, so a second Stop must do no harm.
  server->Stop();
  auto took = std::chrono::steady_clock::now() - before;
  // A stop that waited for the unfinished requests to run out of time would take about
  // RequestDeadline.
  EXPECT_LT(took, RequestDeadline) << "the stop did not wait for the held connections";
  for (int fd : held) EXPECT_TRUE(testing::ClosedByServer(fd, 1000));
  for (int fd : held) testing::Close(fd);
  EXPECT_LT(testing::Connect(port), 0) << "nothing listens any more";
}

}  // namespace
}  // namespace web
