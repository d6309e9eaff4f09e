// The cluster's login and spots, line by line.
#include "cluster/cluster_session.h"

#include <gtest/gtest.h>

#include "net_servers/session_script.h"

namespace cluster::testing {
namespace {

using namespace std::chrono_literals;
using Kind = ClusterEvent::Kind;

// Events are collected through the session's callback, and time moves only when a test changes
// clock.now. The session is declared last because its constructor uses the clock and its callback
// fills events; both must exist before it and outlive it.
class ClusterSessionTest : public ::testing::Test {
 protected:
  ClusterSessionTest() : session("SM5ABC", [this](ClusterEvent event) { events.push_back(std::move(event)); }, clock.Function()) {}
  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const ClusterEvent& event : events) kinds.push_back(event.kind);
    return kinds;
  }
  net_testing::TestClock clock;
  net_testing::RecordingWriter out;
  std::vector<ClusterEvent> events;
  ClusterSession session;
};

TEST_F(ClusterSessionTest, LogsInWithOurCallAndPassesTheSpotsOfTheLogsBands) {
  session.Connected(out);
  session.LineReceived("Hello, this is TESTNODE", out);
  session.PartialLine("login: ", out);
  // An unfinished line may be handed over again while it waits for its end; the repeated prompt
  // must not send the call twice.
  session.PartialLine("login: ", out);
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"SM5ABC"});
  // A greeting that contains our call is not yet a login. It takes the node's own prompt, with our
  // call, "de" and the closing ">", to make the session established.
  session.LineReceived("Hello SM5ABC, this is TESTNODE", out);
  EXPECT_FALSE(session.Established());
  session.LineReceived("SM5ABC de TESTNODE 22-Dec-2026 1200Z dxspider >", out);
  EXPECT_TRUE(session.Established());
  session.LineReceived("DX de DL1XYZ:    144300.0  OK1ABC  tropo 2130Z", out);
  session.LineReceived("DX de DL1XYZ:     14074.0  K1ABC   FT8   2130Z", out);
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::LoggedIn, Kind::NewSpot}));
  EXPECT_EQ(events[1].spot.call.View(), "OK1ABC");
  session.Goodbye(out);
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"bye"});
}

TEST_F(ClusterSessionTest, WithoutAPromptTheFirstSpotOrAQuietWhileLogsIn) {
  session.Connected(out);
  session.LineReceived("Please enter your call:", out);
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"SM5ABC"});
  // The spot proves the login by itself, so it gives two events, with LoggedIn ahead of the spot
  // that caused it.
  session.LineReceived("DX de DL1XYZ:    432300.0  OK1ABC  2130Z", out);
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::LoggedIn, Kind::NewSpot}));
  events.clear();
  // Connected on a used session starts a new login, which here has only silence after the prompt
  // to go by.
  session.Connected(out);
  session.PartialLine("login: ", out);
  // The clock is moved to exactly the announced time and no further, so a tick at the deadline
  // itself must already count as logged in.
  ASSERT_EQ(session.NextTick(), clock.now + ClusterSession::LoginSettles);
  clock.now += ClusterSession::LoginSettles;
  std::string reason;
  EXPECT_TRUE(session.Tick(out, reason));
  EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::LoggedIn});
}

TEST_F(ClusterSessionTest, APasswordOrAnInvalidCallIsARefusalForGood) {
  // Both answers go to the same session, so the second round also shows that Connected clears the
  // earlier refusal and lets the login run again.
  for (const char* answer : {"password: ", "Sorry SM5ABC is an invalid callsign"}) {
    events.clear();
    session.Connected(out);
    session.PartialLine("login: ", out);
    session.LineReceived(answer, out);
    ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::Refused}) << answer;
    std::string reason;
    // After a refusal the connection is given up and no new one is wanted, unlike the missing
    // prompt in the next test, where trying again may help.
    EXPECT_FALSE(session.KeepConnection(reason));
    EXPECT_FALSE(session.WantsToReconnect());
  }
}

TEST_F(ClusterSessionTest, NoLoginPromptDropsTheConnectionToTryAgain) {
  session.Connected(out);
  // The clock reaches the limit exactly, with nothing received since Connected. Tick then returns
  // false to have the connection dropped and fills in the reason.
  clock.now += ClusterSession::LoginPatience;
  std::string reason;
  EXPECT_FALSE(session.Tick(out, reason));
  EXPECT_EQ(reason, "no login prompt from the cluster");
  EXPECT_TRUE(session.WantsToReconnect());
}

}  // namespace
}  // namespace cluster::testing
