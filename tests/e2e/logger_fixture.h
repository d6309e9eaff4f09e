#pragma once
// The whole logger on the headless machine: a contest directory, the
// program started as from the command line, keys in, screen and files out.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/startup.h"
#include "harness/keys.h"
#include "harness/screen_capture.h"
#include "harness/test_machine.h"

namespace e2e {

namespace keys = harness::keys;

inline harness::TestMachineOptions WithTraceOnCom1() {
  harness::TestMachineOptions options;
  options.comDevice[0] = "trace:/dev/null";
  return options;
}

class LoggerTest : public ::testing::Test {
 protected:
  explicit LoggerTest(harness::TestMachineOptions options = WithTraceOnCom1()) : machine(std::move(options)) {}

  // An existing contest: the 11-line parameter file (COM1 keys the
  // transmitter, 144 MHz, database AU).
  void WriteContest(const std::string& name = "TEST", int band = 2, const std::string& ownLocator = "JO89XI") {
    machine.WriteFile(name + ".PAR", "SM5ABC\r\n" + ownLocator + "\r\nSM5ABC\r\nHOME 1\r\nHILL 2\r\nSINGLE-OP\r\n1020\r\n0\r\nAU\r\n" +
                                         std::to_string(band) + "\r\nTEST CONTEST\r\n");
  }

  // DEFAULT.SET as a new contest writes it: speed 22, the default messages.
  void WriteDefaultSetup() {
    machine.WriteFile("DEFAULT.SET",
                      "22\r\n0\r\n1\r\nTRUE\r\nTRUE\r\n500\r\nFALSE\r\n 1.0000000000E+00\r\n600\r\nFALSE\r\n0\r\n"
                      "CQ TEST %5 %5\r\n%2%3\r\nTU %5\r\n%5\r\n\r\n%4\r\nQRZ? %5\r\nCL?\r\nSRI QSO B4\r\n%1 %2%3 %4\r\n");
  }

  void Start(std::optional<std::string> contest = std::string("TEST")) {
    machine.Run([contest] { core::StartUp(contest); });
    ASSERT_TRUE(machine.WaitIdle());
  }

  void Type(std::string_view text) { machine.Type(text); }
  void Press(harness::Key key, int times = 1) { machine.Press(key, times); }
  void Idle() { ASSERT_TRUE(machine.WaitIdle()); }

  // One contact from the call field: call, reports as they are, serial, locator.
  void LogContact(std::string_view call, std::string_view serial, std::string_view locator) {
    Type(call);
    Press(keys::Enter, 3);
    Type(serial);
    Press(keys::Enter);
    Type(locator);
    Press(keys::Enter);
    Idle();
  }

  // A command typed into the call field.
  void Command(std::string_view text) {
    Type(text);
    Press(keys::Enter);
    Idle();
  }

  void Quit() {
    Press(keys::Alt('x'));
    Type("y");
    ASSERT_TRUE(machine.WaitEnded());
  }

  // Screen row r (from 1) as text.
  std::string Row(int row) { return harness::ScreenLine(row); }
  // A log window row (1..8) as code page bytes, columns 2..60 of the screen.
  std::string LogRow(int row) { return harness::ScreenBytes(2, 9 + row, 59); }
  std::string Cells(int column, int row, int count) { return harness::ScreenBytes(column, row, count); }

  harness::TestMachine machine;
};

}  // namespace e2e
