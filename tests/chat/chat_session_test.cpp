// The chat's protocol line by line, against a script of what the server
// sends and a clock the test moves.
#include "chat/chat_session.h"

#include <gtest/gtest.h>

#include "net_servers/session_script.h"

namespace chat::testing {
namespace {

using namespace std::chrono_literals;
using Kind = ChatEvent::Kind;

// The tests play the server: they feed whole lines or an unfinished one, then read what the
// session wrote from out and what it reported from events. Time moves when a test changes
// clock.now.
class ChatSessionTest : public ::testing::Test {
 protected:
  // The callback and the clock refer to members declared before session, so these exist when it is
  // built and outlive it.
  ChatSessionTest() : session(Settings(), [this](ChatEvent event) { events.push_back(std::move(event)); }, clock.Function()) {}

  static ChatSettings Settings() {
    ChatSettings settings;
    settings.call = "SM5ABC";
    settings.password = "s3cret!";
    settings.room = 3;
    // Differs from the login call, so a test can tell which of the two a message names.
    settings.contestCall = "SK5XY";
    settings.ownLocator = "JO89XI";
    settings.ownPosition = true;
    settings.ownLatitude = 59.35;
    settings.ownLongitude = 17.92;
    return settings;
  }

  // The login as the server leads it, up to the prompt after it.
  void LogIn() {
    // Leaves the login's answers in out and LoggedIn in events, so tests of later steps clear what
    // they compare. The final prompt also makes the session send "/set qra", which is still
    // unanswered on return: the next prompt a test feeds belongs to it.
    session.Connected(out);
    session.LineReceived("", out);
    session.LineReceived("Welcome to the chat", out);
    session.PartialLine("Login: ", out);
    session.PartialLine("Password: ", out);
    session.LineReceived(" 1 - 50/70 MHz", out);
    session.PartialLine("Your choice           : ", out);
    session.LineReceived("Welcome SM5ABC in the Microwave chat", out);
    session.LineReceived("2130Z SM5ABC Microwave chat>", out);
  }

  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const ChatEvent& event : events) kinds.push_back(event.kind);
    return kinds;
  }

  net_testing::TestClock clock;
  net_testing::RecordingWriter out;
  std::vector<ChatEvent> events;
  ChatSession session;
};

// Each prompt releases the next command: the first one "/set qra", the second "/sh us", and the
// third closes the user list.
TEST_F(ChatSessionTest, LogsInAnswersEachPromptOnceAndAsksForTheUsers) {
  session.Connected(out);
  // An unfinished prompt gets no answer.
  session.PartialLine("Log", out);
  EXPECT_TRUE(out.sent.empty());
  session.PartialLine("Login: ", out);
  session.PartialLine("Login: ", out);  // nothing more came: the same prompt again
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"SM5ABC"});
  session.PartialLine("Password: ", out);
  session.LineReceived("Password: ", out);  // the server's echo of its own prompt
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"s3cret!"}) << "the password once, at its prompt";
  session.PartialLine("Your choice           : ", out);
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"3"});
  // Choosing the room is not enough; the prompt with our call completes the login.
  EXPECT_FALSE(session.Established());
  session.LineReceived("2130Z SM5ABC Microwave chat>", out);
  EXPECT_TRUE(session.Established());
  EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::LoggedIn});
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"/set qra JO89XI"});
  // An answer that is no prompt is reported as a message, the first of the two expected below.
  session.LineReceived("Your QRA is now JO89XI", out);
  session.LineReceived("2130Z SM5ABC Microwave chat>", out);
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"/sh us"});
  session.LineReceived("DL1ABC       JO62QM  Hans", out);
  session.LineReceived("(OK1XYZ)     JN79HK  Pavel", out);
  // Passed on at once without ending the list, which is why Message comes before Users.
  session.LineReceived("2131Z DL3XYZ Kurt> a message amid the list", out);
  session.LineReceived("2131Z SM5ABC Microwave chat>", out);
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::LoggedIn, Kind::Message, Kind::Message, Kind::Users}));
  const std::vector<ChatUser>& users = events.back().users;
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].call.View(), "DL1ABC");
  // The distance is about 810 km towards the south-southwest; the bounds leave room for rounding.
  EXPECT_GT(users[0].km, 700);  // JO89XI to JO62QM
  EXPECT_LT(users[0].km, 900);
  EXPECT_GE(users[0].azimuth, 180);
  EXPECT_LT(users[0].azimuth, 270);
  EXPECT_TRUE(users[1].away);
  EXPECT_EQ(events[2].message.call.View(), "DL3XYZ");
}

TEST_F(ChatSessionTest, MessagesForUsAreMarked) {
  LogIn();
  events.clear();
  // Both the login call and the contest call count, in brackets or as a word of the text, in
  // either case. The last line holds the call just as part of a longer word and stays unmarked.
  for (const char* line : {"2132Z DL1ABC Hans> (SM5ABC) 1296 at 2140?", "2132Z DL1ABC Hans> cq cq de DL1ABC",
                           "2132Z DL1ABC Hans> sm5abc pse qrv 10G", "2132Z DL1ABC Hans> (SK5XY) the contest call",
                           "2132Z DL1ABC Hans> SM5ABCD is another"}) {
    session.LineReceived(line, out);
  }
  ASSERT_EQ(events.size(), 5u);
  std::vector<bool> forUs;
  for (const ChatEvent& event : events) forUs.push_back(event.message.forUs);
  EXPECT_EQ(forUs, (std::vector<bool>{true, false, true, true, false}));
}

TEST_F(ChatSessionTest, ARefusedLoginEndsTheConnectionForGood) {
  // Both refusals go through the same session, so Connected has to start a fresh login even after
  // a refusal.
  for (const char* refusal : {"Wrong password!", "Unknown user"}) {
    events.clear();
    session.Connected(out);
    session.PartialLine("Login: ", out);
    session.PartialLine("Password: ", out);
    session.LineReceived(refusal, out);
    ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::Refused}) << refusal;
    std::string reason;
    EXPECT_FALSE(session.KeepConnection(reason));
    // The same password would be refused again, so no new attempt is wanted.
    EXPECT_FALSE(session.WantsToReconnect());
    EXPECT_EQ(reason.find("s3cret"), std::string::npos) << reason;
    EXPECT_NE(reason.find("SM5ABC"), std::string::npos) << reason;
    session.Disconnected("closed");
    EXPECT_EQ(events.size(), 1u) << "the refusal was told; the end of the connection adds nothing";
  }
}

TEST_F(ChatSessionTest, ALoginThatNeverEndsIsDroppedAfterItsPatience) {
  session.Connected(out);
  std::string reason;
  // The patience counts from Connected: one second before its end Tick keeps the connection,
  // exactly at its end it gives up.
  EXPECT_EQ(session.NextTick(), clock.now + ChatSession::LoginPatience);
  clock.now += ChatSession::LoginPatience - 1s;
  EXPECT_TRUE(session.Tick(out, reason));
  clock.now += 1s;
  EXPECT_FALSE(session.Tick(out, reason));
  EXPECT_EQ(reason, "no login prompt from the chat");
  // Unlike a refusal, silence is worth another try.
  EXPECT_TRUE(session.WantsToReconnect());
  EXPECT_FALSE(session.Established());
}

TEST_F(ChatSessionTest, TheUserListComesAgainAndAnAnswerThatNeverEndsIsGivenUp) {
  LogIn();
  session.LineReceived("2130Z SM5ABC Microwave chat>", out);  // /set qra answered
  out.TakeSent();
  session.LineReceived("DL1ABC       JO62QM  Hans", out);
  session.LineReceived("2130Z SM5ABC Microwave chat>", out);
  // The clock has not moved since the list ended, so the next request is one full interval away.
  ASSERT_EQ(session.NextTick(), clock.now + ChatSession::UserListInterval);
  clock.now += ChatSession::UserListInterval;
  std::string reason;
  EXPECT_TRUE(session.Tick(out, reason));
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"/sh us"});
  // This time the prompt never comes; a line typed meanwhile waits.
  session.LineReceived("DL1ABC       JO62QM  Hans", out);
  // "/sh us" is still waiting for its prompt, so this line is queued behind it.
  session.Send("anyone on 10G?", out);
  EXPECT_TRUE(out.sent.empty());
  clock.now += ChatSession::AnswerPatience;
  // Tick gives up the answer but not the connection: it returns true and lets the waiting line
  // out.
  EXPECT_TRUE(session.Tick(out, reason));
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"anyone on 10G?"});
  // The interval counts from the moment the answer was given up, not from the request, which was
  // sent AnswerPatience earlier.
  EXPECT_EQ(session.NextTick(), clock.now + ChatSession::UserListInterval);
}

TEST_F(ChatSessionTest, TheUserListIsBounded) {
  LogIn();
  session.LineReceived("2130Z SM5ABC Microwave chat>", out);
  events.clear();
  // The same row 50 times more than the limit: equal calls are not merged, the surplus is dropped,
  // and the prompt still delivers the list.
  for (std::size_t i = 0; i < UserLimit + 50; ++i) session.LineReceived("DL1ABC JO62QM Hans", out);
  session.LineReceived("2130Z SM5ABC Microwave chat>", out);
  ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::Users});
  EXPECT_EQ(events[0].users.size(), UserLimit);
}

TEST_F(ChatSessionTest, WhatTheOperatorSends) {
  session.Connected(out);
  // Before the login is complete a line is refused and reported.
  session.Send("too early", out);
  ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::NotSent});
  LogIn();
  // These two prompts answer "/set qra" and "/sh us". With a command still open, the lines below
  // would be queued and not sent.
  session.LineReceived("2130Z SM5ABC Microwave chat>", out);
  session.LineReceived("2130Z SM5ABC Microwave chat>", out);
  out.TakeSent();
  events.clear();
  // Plain text waits for no answer, so "/CQ" follows at once. "/CQ" is a command, and the third
  // line stays in the queue until the prompt comes.
  session.Send("cq 10G from JO89XI", out);
  session.Send("/CQ DL1ABC 1296 now?", out);
  session.Send("queued behind the /CQ", out);
  EXPECT_EQ(out.TakeSent(), (std::vector<std::string>{"cq 10G from JO89XI", "/CQ DL1ABC 1296 now?"}));
  session.LineReceived("2131Z SM5ABC Microwave chat>", out);
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"queued behind the /CQ"});
  // Three lines that are reported and not sent: a change of room, a text of nothing but a terminal
  // sequence, and an empty one.
  session.Send("/chat 2", out);
  session.Send("\x1b[2J", out);
  session.Send("", out);
  EXPECT_TRUE(out.sent.empty());
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::NotSent, Kind::NotSent, Kind::NotSent}));
}

TEST_F(ChatSessionTest, TheEndOfAConnectionIsTold) {
  LogIn();
  out.TakeSent();
  events.clear();
  // The end of an established connection is Lost, a failed attempt is Unreachable. The latter
  // carries the wait before the next try, here the 4000 ms handed in.
  session.Disconnected("the server closed the connection");
  session.ConnectFailed("Connection refused", 4000ms);
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Lost, Kind::Unreachable}));
  EXPECT_EQ(events[1].nextTry, 4000ms);
  session.Goodbye(out);
  EXPECT_EQ(out.TakeSent(), std::vector<std::string>{"/quit"});
}

}  // namespace
}  // namespace chat::testing
