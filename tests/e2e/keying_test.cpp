// Contacts worked in CW while the timer runs on its own real-time thread, as
// in a contest: the keyer keys from the messages while the operator types.
// Under ThreadSanitizer this is where the foreground and the ticks meet.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/logger_fixture.h"
#include "keyer/keyer_state.h"
#include "platform/timer.h"

namespace e2e {
namespace {

std::string TracePath() { return "/tmp/zentclog-e2e-keying-" + std::to_string(getpid()) + ".log"; }

harness::TestMachineOptions WithTrace() {
  harness::TestMachineOptions options;
  options.comDevice[0] = "trace:" + TracePath();
  return options;
}

class KeyingTest : public LoggerTest {
 protected:
  KeyingTest() : LoggerTest(WithTrace()) {}
  ~KeyingTest() override { std::remove(TracePath().c_str()); }

  std::string Trace() {
    std::ifstream in(TracePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Waits (on the real clock) until the key line has gone down once.
  bool WaitKeyed(int timeoutMs = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      if (Trace().find(" 0x3fc 0x03\n") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
};

TEST_F(KeyingTest, ContactsAreWorkedWhileTheKeyerSendsAndNothingStaysKeyed) {
  WriteContest();
  WriteDefaultSetup();
  platform::StartTimer(platform::TimerMode::RealTime);
  Start();
  Press(keys::F(1));  // CQ: the entry turns CW
  Idle();
  for (const char* call : {"DL1ABC", "OH2XYZ", "LA9ZZ"}) {
    Type(call);
    Press(keys::Ins);  // the exchange with the call typed so far
    Press(keys::Enter, 3);
    Type("001");
    Press(keys::Enter);
    Type("JO62QM+");  // "+" logs the contact and queues F3
    Idle();
  }
  EXPECT_TRUE(WaitKeyed()) << "keyed with PTT on";
  EXPECT_FALSE(keyer::SendBufferEmpty()) << "still sending the queued messages";
  Quit();  // in the middle of sending
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 3u * 58);
  std::string trace = Trace();
  ASSERT_GE(trace.size(), 5u);
  std::string last = trace.substr(trace.rfind('\n', trace.size() - 2) + 1);
  EXPECT_NE(last.find(" 0x3fc 0x00"), std::string::npos) << "key up, PTT off at the end: " << last;
}

}  // namespace
}  // namespace e2e
