// The cluster's thread against the test cluster: the login, spots, a
// flood, and a cluster that goes away and comes back.
#include "cluster/cluster_client.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "cluster/cluster_view.h"
#include "harness/wait_until.h"
#include "net_servers/cluster_server.h"
#include "platform/foreground_events.h"
#include "platform/notices.h"

namespace cluster::testing {
namespace {

// The constructor body takes the port from server, which is a member and so already built by then.
// The destructor body stops the client and checks its thread has ended before the members go, so
// the client never outlives the server it talks to.
class ClusterClientTest : public ::testing::Test {
 protected:
  ClusterClientTest() {
    // Writing to a socket whose other end has closed raises SIGPIPE, which by default ends the
    // whole process; the test that kills the server can cause that.
    signal(SIGPIPE, SIG_IGN);
    platform::ResetNotices();
    ClusterOptions options;
    options.enabled = true;
    options.server = {"127.0.0.1", server.Port()};
    Start(options, "SM5ABC");
  }
  ~ClusterClientTest() override {
    EXPECT_TRUE(Stop(std::chrono::seconds(5)));
    EXPECT_TRUE(ThreadJoined());
    // Events still queued are run here, before the view is reset, or they would run during the
    // next test.
    while (platform::RunForegroundEvents() > 0) {
    }
    ResetView();
    platform::ResetNotices();
  }
  bool Until(const std::function<bool()>& condition) {
    // Each round first runs the queued foreground events on the test's own thread, then asks the
    // condition, so a condition on View() sees what those events changed.
    return harness::WaitUntil([&] {
      platform::RunForegroundEvents();
      return condition();
    });
  }
  net_servers::ClusterServer server;
};

TEST_F(ClusterClientTest, LogsInAndKeepsTheSpotsOfTheLogsBands) {
  ASSERT_TRUE(Until([] { return View().link.State() == LinkState::LoggedIn; }));
  EXPECT_EQ(server.Received(), std::vector<std::string>{"SM5ABC"});
  server.Spot("DL1XYZ", 14074.0, "K1ABC", "FT8");
  server.Spot("DL1XYZ", 144300.0, "OK1ABC", "JO60RN<TR>JO70FD");
  // The 14 MHz spot was sent first, so a list holding just the 144 MHz one shows that the other
  // was dropped and is not merely late.
  ASSERT_TRUE(Until([] { return View().spots.Spots().size() == 1; }));
  EXPECT_EQ(View().spots.Spots()[0].spot.call.View(), "OK1ABC");
  EXPECT_EQ(View().spots.Spots()[0].spot.locator.View(), "JO70FD");
}

TEST_F(ClusterClientTest, AFloodOfSpotsStaysBounded) {
  ASSERT_TRUE(Until([] { return View().link.State() == LinkState::LoggedIn; }));
  std::string flood;
  for (int i = 0; i < 8000; ++i) {
    char call[16];
    // The three letters count i in base 26, which makes all 8000 calls different: i = 700 gives
    // DL0BAY. As no spot replaces another of the same station, only the limit can keep the list
    // short.
    std::snprintf(call, sizeof call, "DL%d%c%c%c", i % 10, 'A' + i / 676 % 26, 'A' + i / 26 % 26, 'A' + i % 26);
    flood += net_servers::ClusterServer::SpotLine("SP9XYZ", 144000.0 + i % 400, call, "flood", "1200", "JO90");
  }
  server.SendToAll(flood);
  // This spot goes out after the flood, so once it stands last in the list the flood before it has
  // been worked through.
  server.Spot("DL1XYZ", 432300.0, "OK1END", "the last");
  ASSERT_TRUE(Until([] {
    const auto& spots = View().spots.Spots();
    return !spots.empty() && spots.back().spot.call.View() == "OK1END";
  }));
  EXPECT_LE(View().spots.Spots().size(), SpotLimit);
}

TEST_F(ClusterClientTest, AClusterKilledAndRestartedIsLostOnceAndBackOnce) {
  ASSERT_TRUE(Until([] { return View().link.State() == LinkState::LoggedIn; }));
  server.Kill();
  ASSERT_TRUE(Until([] { return View().link.State() == LinkState::Lost; }));
  ASSERT_TRUE(server.Restart());
  ASSERT_TRUE(Until([] { return View().link.State() == LinkState::LoggedIn; }));
  int lost = 0, back = 0;
  // The notices are taken only after the second login and cover the first one too, so a single
  // CLUSTER BACK also means that the first login announced none.
  for (const std::string& notice : platform::TakeNotices()) {
    lost += notice.find("CLUSTER LOST") != std::string::npos ? 1 : 0;
    back += notice.find("CLUSTER BACK") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(back, 1);
}

}  // namespace
}  // namespace cluster::testing
