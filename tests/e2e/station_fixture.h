#pragma once
// The logger with a station: the rig and the rotator of a command line,
// in this process (Hamlib's dummy models) or behind daemons the test runs.
#include <signal.h>

#include <chrono>
#include <functional>
#include <string>

#include "e2e/logger_fixture.h"
#include "harness/wait_until.h"
#include "platform/keyboard.h"
#include "radio/radio.h"

namespace e2e {

inline radio::DeviceAddress Dummy() { return {1, "", 0, false}; }
inline radio::DeviceAddress Rigctld(const std::string& address) { return {radio::NetRigctlModel, address, 0, true}; }
inline radio::DeviceAddress Rotctld(const std::string& address) { return {radio::NetRotctlModel, address, 0, true}; }

class StationTest : public LoggerTest {
 protected:
  // A daemon that went away must not end the test with SIGPIPE (the
  // program itself ignores it).
  StationTest() { signal(SIGPIPE, SIG_IGN); }
  ~StationTest() override {
    // The program ends as on SIGTERM, then its device threads.
    platform::RequestTermination();
    (void)machine.WaitEnded(10000);
    EXPECT_TRUE(radio::Stop(std::chrono::seconds(10))) << "every device thread ended";
    EXPECT_TRUE(radio::DeviceThreadsJoined());
    radio::Configure({});
  }

  void StartWithStation(radio::RadioConfig config, int band = 2) {
    radio::Configure(std::move(config));
    WriteContest("TEST", band);
    Start();
  }

  // Waits (for the devices, which run in real time) until the condition
  // holds; false after the time is up.
  // The foreground is let run what the devices posted before each look.
  bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 10000) {
    return harness::WaitUntil(
        [&] {
          (void)machine.WaitIdle(1000);
          return condition();
        },
        std::chrono::milliseconds(milliseconds), std::chrono::milliseconds(20));
  }
  bool WaitForDisplay(const std::string& text, int milliseconds = 10000) {
    return WaitUntil([&] { return Display().find(text) != std::string::npos; }, milliseconds);
  }
  bool WaitForNotice(const std::string& text, int milliseconds = 10000) {
    return WaitUntil([&] { return Notice().find(text) != std::string::npos; }, milliseconds);
  }

  // Row 25, columns 62-80: frequency, mode, antenna.
  std::string Display() { return Cells(62, 25, 19); }
  // Row 25, columns 1-61: the notices.
  std::string Notice() { return Cells(1, 25, 61); }
  bool NoticeSays(const std::string& text) { return Notice().find(text) != std::string::npos; }
  // The entry line's mode, on log window row 1.
  std::string EntryMode(int row = 1) { return LogRow(row).substr(48, 3); }
};

}  // namespace e2e
