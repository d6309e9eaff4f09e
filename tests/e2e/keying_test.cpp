// Contacts worked in CW while the timer runs on its own real-time thread, as
// in a contest: the keyer keys from the messages while the operator types.
// Under ThreadSanitizer this is where the foreground and the ticks meet.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/logger_fixture.h"
#include "harness/wait_until.h"
#include "keyer/keyer_state.h"
#include "platform/devices/line_devices.h"
#include "platform/keyboard.h"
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
    platform::FlushTraceLines();
    std::ifstream in(TracePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Waits (on the real clock) until the key line has gone down once.
  bool WaitKeyed() {
    return harness::WaitUntil([&] { return Trace().find(" 0x3fc 0x03\n") != std::string::npos; },
                              std::chrono::seconds(10), std::chrono::milliseconds(20));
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

std::string PortTrace(const char* port) {
  return "/tmp/zentclog-e2e-ports-" + std::to_string(getpid()) + "-" + port + ".TRC";
}

harness::TestMachineOptions WithTracedCom1AndLpt1() {
  harness::TestMachineOptions options;
  options.comDevice[0] = "trace:" + PortTrace("COM1");
  options.lptDevice[0] = "trace:" + PortTrace("LPT1");
  return options;
}

class PortCommandTest : public LoggerTest {
 protected:
  PortCommandTest() : LoggerTest(WithTracedCom1AndLpt1()) {}
  ~PortCommandTest() override {
    std::remove(PortTrace("COM1").c_str());
    std::remove(PortTrace("LPT1").c_str());
  }

  // Every value an LPT1 trace holds: key (bit 3) and PTT (bit 1) are
  // active when cleared.
  static std::vector<std::string> ActiveLpt1Values() {
    platform::FlushTraceLines();
    std::ifstream in(PortTrace("LPT1"));
    std::vector<std::string> active;
    for (std::string line; std::getline(in, line);) {
      unsigned value = std::stoul(line.substr(line.rfind(' ') + 1), nullptr, 16);
      if ((value & 0x0A) != 0x0A) active.push_back(line);
    }
    return active;
  }
};

// The front-end polls a lock it cannot be told of only while the lock
// drives PTT: on SSB, until "#" takes PTT over and CAPSLOCK gives it back.
TEST_F(PortCommandTest, CapsLockIsReadOnlyWhileItDrivesPtt) {
  WriteContest();
  WriteDefaultSetup();
  Start();
  Press(keys::AltF(4));
  Idle();
  EXPECT_FALSE(platform::CapsLockWanted()) << "CW";
  Press(keys::AltF(3));
  Idle();
  EXPECT_TRUE(platform::CapsLockWanted()) << "SSB";
  Type("#");
  Idle();
  EXPECT_FALSE(platform::CapsLockWanted()) << "# took PTT over";
  Type("#CAPSLOCK");
  Press(keys::Enter);
  Idle();
  EXPECT_TRUE(platform::CapsLockWanted()) << "CAPSLOCK gave it back";
  Quit();
}

TEST_F(PortCommandTest, TypingLpt1OnAnSsbOrCwEntryLineKeysNothing) {
  WriteContest();  // keyed through COM1
  WriteDefaultSetup();
  Start();
  for (harness::Key mode : {keys::AltF(3), keys::AltF(4)}) {  // SSB, then CW
    Press(mode);
    for (const char* command : {"LPT1", "COM1", "LPT1"}) {
      Type(command);
      Press(keys::Enter);
      Idle();
      machine.Ticks(11 * 4);
    }
  }
  EXPECT_NE(Row(7).find("LPT1"), std::string::npos) << "the panel shows the port";
  Quit();
  EXPECT_TRUE(std::filesystem::exists(PortTrace("LPT1")));
  EXPECT_EQ(ActiveLpt1Values(), std::vector<std::string>{}) << "PTT or key raised on LPT1";
}

}  // namespace
}  // namespace e2e
