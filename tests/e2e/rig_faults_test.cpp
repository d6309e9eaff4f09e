// The rig behind a rigctld that goes away, hangs, or answers badly: what
// the logger asked for while it was away reaches it when it is back, the
// notice line says "lost" and "back" once each, and nothing that is no
// frequency is shown as one.
#include <chrono>
#include <string>
#include <vector>

#include "e2e/station_daemons.h"
#include "e2e/station_fixture.h"
#include "radio_data/contact_frequencies.h"

namespace e2e {
namespace {

radio::RadioConfig RigOnly(radio::DeviceAddress rig) {
  radio::RadioConfig config;
  config.rig = std::move(rig);
  return config;
}

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "[" + line + "] ";
  return text;
}

class RigFaultsTest : public StationTest {
 protected:
  // The logger with the rig behind the relay, once the rig was read.
  void StartBehindTheRelay(const std::string& display = "  145000 FM ") {
    ASSERT_TRUE(rigctld.Listening());
    StartWithStation(RigOnly(Rigctld(relay.Address())));
    ASSERT_TRUE(WaitForDisplay(display)) << Display();
  }

  // Waits for the condition and keeps each different text of the notice
  // line seen on the way.
  bool WaitNoting(const std::function<bool()>& condition, int milliseconds = 20000) {
    return WaitUntil(
        [&] {
          std::string now = Trimmed(Notice());
          if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
          return condition();
        },
        milliseconds);
  }
  Daemon rigctld{"rigctld"};
  CommandRelay relay{rigctld.Port()};
  std::vector<std::string> seen;  // the notice line's texts, in turn (not the empty line)
};

TEST_F(RigFaultsTest, ABandChangedWhileTheDaemonIsDeadReachesTheRigWhenItIsBack) {
  StartBehindTheRelay();

  rigctld.Kill();
  ASSERT_TRUE(WaitForDisplay("  NO RIG"));
  Press(keys::AltDigit(3));
  Idle();
  ASSERT_TRUE(machine.FileExists("TEST.432")) << "the log is on 432";
  ASSERT_TRUE(rigctld.Restart());
  ASSERT_TRUE(WaitForNotice("connected again; tuned to", 20000)) << Notice();
  ASSERT_TRUE(WaitForDisplay("  432250 FM ")) << Display();
  EXPECT_EQ(rigctld.Ask("f"), "432250000");
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.FRQ"), "432 1 432250000 FM\r\n")
      << "the contact has the rig's frequency (the dummy rig is in FM)";
}

TEST_F(RigFaultsTest, ACommandQueuedWhileTheDaemonHangsIsNotLost) {
  StartBehindTheRelay();

  rigctld.Stall();
  // The rig's thread waits for the answer to a reading; the logger does
  // not know yet: the tune goes into the queue, behind the reading.
  int reads = relay.Sent("f");
  ASSERT_TRUE(WaitUntil([&] { return relay.Sent("f") > reads; }));
  Press(keys::AltDigit(3));
  Press(keys::AltF(4));
  ASSERT_TRUE(WaitForNotice("lost (no answer)")) << Notice();
  EXPECT_EQ(relay.Sent("F"), 0) << "the tune never reached the daemon";
  rigctld.Resume();
  ASSERT_TRUE(WaitForNotice("connected again; tuned to", 30000)) << Notice();
  ASSERT_TRUE(WaitForDisplay("  432050 CW ")) << Display();
  EXPECT_EQ(rigctld.Ask("f"), "432050000");
  EXPECT_EQ(rigctld.Ask("m"), "CW");
}

TEST_F(RigFaultsTest, ADaemonThatFailsEveryReadingIsLostOnceAndBackOnceAndWaitedForLongerEachTime) {
  StartBehindTheRelay();
  std::string name = "Rig (" + relay.Address() + "): ";

  // It connects, and then refuses every reading of the frequency.
  relay.AnswerItself("f", "RPRT -1");
  std::size_t before = relay.Connections().size();
  ASSERT_TRUE(WaitNoting([&] { return relay.Connections().size() >= before + 3; })) << "connects again and again";
  EXPECT_EQ(Joined(seen), Joined({name + "lost (error 1); reconnecting"})) << "said once, and no \"back\"";
  EXPECT_EQ(Display().substr(0, 8), "  NO RIG") << "a connection without a reading is no rig";

  relay.AnswerAsTheDaemon();
  ASSERT_TRUE(WaitNoting([&] { return Display().substr(0, 8) == "  145000"; })) << Display();
  ASSERT_TRUE(WaitNoting([&] { return Notice().find("connected again") != std::string::npos; }));
  EXPECT_EQ(Joined(seen), Joined({name + "lost (error 1); reconnecting", name + "connected again"}));

  // Each connection that gave no reading doubled the wait for the next
  // one: 0.5 s after the loss, then 1 s, then 2 s (the waits are lower
  // bounds, also on a busy machine).
  std::vector<CommandRelay::Clock::time_point> times = relay.Connections();
  ASSERT_GE(times.size(), before + 3);
  auto gap = [&](std::size_t i) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(times[before + i + 1] - times[before + i]).count();
  };
  EXPECT_GE(gap(0), 950) << "after the second connection without a reading";
  EXPECT_GE(gap(1), 1950) << "after the third";
}

TEST_F(RigFaultsTest, AnImpossibleFrequencyIsNeverShownAsOne) {
  StartBehindTheRelay();
  for (const char* answer : {"-145000000", "1e20", "nan"}) {
    relay.AnswerItself("f", answer);
    std::vector<std::string> shown;
    ASSERT_TRUE(WaitUntil([&] {
      if (shown.empty() || shown.back() != Display()) shown.push_back(Display());
      return Notice().find("lost (bad frequency)") != std::string::npos;
    })) << answer << ": " << Notice();
    relay.AnswerAsTheDaemon();
    ASSERT_TRUE(WaitForNotice("connected again")) << answer;
    for (const std::string& display : shown) {
      EXPECT_TRUE(display.starts_with("  145000 FM ") || display.starts_with("  NO RIG")) << answer << ": " << display;
    }
  }
}

TEST_F(RigFaultsTest, ATuneTheRigRefusesIsToldOnceAndNotAskedAgain) {
  StartBehindTheRelay();
  relay.AnswerItself("F", "RPRT -9");  // rejected
  Press(keys::AltDigit(5));
  ASSERT_TRUE(WaitForNotice("Rig (" + relay.Address() + "): refused to tune 2320.200 MHz")) << Notice();
  EXPECT_EQ(relay.Sent("F"), 1);
  EXPECT_TRUE(machine.FileExists("TEST.2G3")) << "the log is on 2320 all the same";
  relay.DropConnections(true);
  ASSERT_TRUE(WaitForNotice("lost"));
  relay.DropConnections(false);
  ASSERT_TRUE(WaitForNotice("connected again", 20000)) << Notice();
  EXPECT_EQ(Trimmed(Notice()), "Rig (" + relay.Address() + "): connected again") << "nothing was owed";
  EXPECT_EQ(relay.Sent("F"), 1);
}

TEST_F(RigFaultsTest, TheKnobTurnedJustBeforeEnterGivesTheContactTheNewFrequency) {
  ASSERT_EQ(rigctld.Ask("F 144300000"), "RPRT 0");
  StartBehindTheRelay("  144300 FM ");
  for (int contact = 1; contact <= 4; ++contact) {
    Type("dl" + std::to_string(contact) + "abc");
    Press(keys::Enter, 3);
    Type("5");
    Press(keys::Enter);
    Type("jo62qm");
    Idle();
    int64_t hz = 144'300'000 + contact * 1000;
    ASSERT_EQ(rigctld.Ask("F " + std::to_string(hz)), "RPRT 0");
    Press(keys::Enter);  // at once: the rig's thread has likely not read it yet
    ASSERT_TRUE(WaitUntil([&] {
      return radio::ContactFrequencies::Parse(machine.ReadFile("TEST.FRQ")).Of(2, contact) == hz;
    })) << "contact " << contact << ":\n"
        << machine.ReadFile("TEST.FRQ");
  }
}

}  // namespace
}  // namespace e2e
