// The chat's thread against the test chat server: the login, the users,
// messages both ways, and a server that goes away, comes back, refuses or
// never answers. The test's thread plays the foreground.
#include "chat/chat_client.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "chat/chat_view.h"
#include "harness/wait_until.h"
#include "net_servers/chat_server.h"
#include "platform/foreground_events.h"
#include "platform/notices.h"

namespace chat::testing {
namespace {

// Runs the client's own thread against a server in the test process, and looks at the result
// through the view and the notices.
class ChatClientTest : public ::testing::Test {
 protected:
  ChatClientTest() {
    // A write to a connection the server has closed then fails with an error and does not end the
    // test process.
    signal(SIGPIPE, SIG_IGN);
    platform::ResetNotices();
    server.AddAccount("SM5ABC", "s3cret!", "Erik");
    server.AddMember({"DL1ABC", "JO62QM", "Hans", false});
    server.AddMember({"OK1XYZ", "JN79HK", "Pavel", true});
  }
  ~ChatClientTest() override {
    // The order matters: once the thread is joined nothing more is posted by it, so the loop can
    // empty the queue before the view and the notices are reset for the next test.
    EXPECT_TRUE(Stop(std::chrono::seconds(5)));
    EXPECT_TRUE(ThreadJoined());
    while (platform::RunForegroundEvents() > 0) {
    }
    ResetView();
    platform::ResetNotices();
  }

  // Port 0 means the port of the fixture's server; another value aims the client elsewhere.
  void StartClient(const std::string& password = "s3cret!", int port = 0) {
    ChatOptions options;
    options.enabled = true;
    options.server = {"127.0.0.1", port != 0 ? port : server.Port()};
    options.room = 2;
    options.call = "SM5ABC";
    options.password = password;
    OwnStation own{"SK5XY", "JO89XI", true, 59.35, 17.92};
    Start(options, own);
  }

  // Runs what the chat's thread posted until the condition holds.
  bool Until(const std::function<bool()>& condition) {
    // The posted events run on the test's thread, so each round of the wait has to run them before
    // it looks at the view.
    return harness::WaitUntil([&] {
      platform::RunForegroundEvents();
      return condition();
    });
  }

  // Notices taken are kept in the member, so a later search or count still sees those an earlier
  // call took.
  bool Noticed(const std::string& text) {
    for (const std::string& notice : platform::TakeNotices()) {
      notices.push_back(notice);
    }
    for (const std::string& notice : notices) {
      if (notice.find(text) != std::string::npos) return true;
    }
    return false;
  }

  net_servers::ChatServer server;
  std::vector<std::string> notices;
};

TEST_F(ChatClientTest, LogsInListsTheUsersAndTakesMessagesBothWays) {
  StartClient();
  // Three users: the account itself and the two members added in the constructor.
  ASSERT_TRUE(Until([] { return View().link.State() == LinkState::LoggedIn && View().users.size() == 3; }));
  EXPECT_TRUE(Noticed("CHAT: in 144/432 MHz as SM5ABC"));
  EXPECT_EQ(View().users[1].call.View(), "DL1ABC");
  EXPECT_EQ(View().users[1].locator.View(), "JO62QM");
  EXPECT_GT(View().users[1].km, 0);
  EXPECT_TRUE(View().users[2].away);
  std::vector<std::string> login = server.ReceivedFrom("SM5ABC");
  // At least three, since the client may have sent more by now; the first three are the password,
  // the room and the locator, in that order.
  ASSERT_GE(login.size(), 3u);
  EXPECT_EQ(login[0], "s3cret!");
  EXPECT_EQ(login[1], "2");
  EXPECT_EQ(login[2], "/set qra JO89XI");

  server.Say("DL1ABC", "Hans", "1296 at 2140?", "SM5ABC");
  ASSERT_TRUE(Until([] { return !View().messages.empty() && View().messages.back().call.View() == "DL1ABC"; }));
  EXPECT_TRUE(View().messages.back().forUs);
  EXPECT_EQ(View().messages.back().text, "1296 at 2140?");
  EXPECT_TRUE(Noticed("CHAT DL1ABC: 1296 at 2140?"));

  ASSERT_TRUE(Send("QRV 10G"));
  ASSERT_TRUE(Until([] { return View().messages.back().text == "QRV 10G"; }));
  EXPECT_EQ(View().messages.back().call.View(), "SM5ABC");
}

TEST_F(ChatClientTest, AServerKilledAndRestartedIsLostOnceAndBackOnce) {
  StartClient();
  ASSERT_TRUE(Until([] { return View().link.State() == LinkState::LoggedIn; }));
  server.Kill();
  // Lost is awaited before the restart. Otherwise the state could still be LoggedIn from the first
  // login, and the next wait would pass at once.
  ASSERT_TRUE(Until([] { return View().link.State() == LinkState::Lost; }));
  EXPECT_TRUE(Noticed("CHAT LOST"));
  ASSERT_TRUE(server.Restart());
  ASSERT_TRUE(Until([] { return View().link.State() == LinkState::LoggedIn; }));
  EXPECT_TRUE(Noticed("CHAT BACK: in 144/432 MHz"));
  int lost = 0;
  for (const std::string& notice : notices) lost += notice.find("CHAT LOST") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lost, 1) << "one notice however many attempts failed";
  EXPECT_EQ(server.Logins(), 2);
}

TEST_F(ChatClientTest, AWrongPasswordIsToldAndNeverSentAgain) {
  StartClient("Bad-Secret-7");
  ASSERT_TRUE(Until([] { return View().link.State() == LinkState::Refused; }));
  EXPECT_TRUE(Noticed("CHAT: wrong password for SM5ABC; not tried again"));
  // Looks through every notice collected, not just the one about the refusal.
  for (const std::string& notice : notices) EXPECT_EQ(notice.find("Bad-Secret-7"), std::string::npos) << notice;
  EXPECT_FALSE(Send("hello")) << "no connection to queue it on";
}

TEST_F(ChatClientTest, AServerThatNeverAnswersNeitherHoldsTheStopNorLogsIn) {
  // The server accepts the connection but says nothing, so the client has a socket and no prompt
  // to answer.
  server.SetMute(true);
  StartClient();
  ASSERT_TRUE(harness::WaitUntil([&] { return server.Accepted() == 1; }));
  platform::RunForegroundEvents();
  EXPECT_EQ(View().link.State(), LinkState::Connecting);
  auto start = std::chrono::steady_clock::now();
  // The stop gets 300 ms and must be back within a second. The destructor stops once more, so Stop
  // also has to succeed on a client already stopped.
  EXPECT_TRUE(Stop(std::chrono::milliseconds(300)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(ChatClientTest, NoServerAtTheAddressIsToldOnce) {
  int port = 0;
  {
    // Lives for this block alone: its port number is kept, and the server behind it is gone when
    // the client starts.
    net_servers::ChatServer gone;
    port = gone.Port();
  }
  StartClient("s3cret!", port);
  ASSERT_TRUE(Until([&] { return Noticed("CHAT: no connection to 127.0.0.1:" + std::to_string(port)); }));
  // Unlike a wrong password, a missing server leaves the client connecting.
  EXPECT_EQ(View().link.State(), LinkState::Connecting);
}

}  // namespace
}  // namespace chat::testing
