// A keying device that is missing, not what its port needs, without
// permission or failing later: one clear reason each, reported once, and
// the port goes on as a plain latch.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness/test_machine.h"
#include "platform/devices/line_devices.h"
#include "platform/notices.h"
#include "platform/ports.h"

namespace platform {
namespace {

std::string OpenFailure(std::unique_ptr<LineDevice> device) {
  std::string why;
  if (device->Open(why)) return "opened";
  return why;
}

// The slave side of a fresh pseudo-terminal: a tty, but without modem lines.
struct PseudoTerminal {
  PseudoTerminal() : master(posix_openpt(O_RDWR | O_NOCTTY)) {
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = ptsname(master);
  }
  ~PseudoTerminal() {
    if (master >= 0) close(master);
  }
  int master;
  std::string slave;
};

TEST(DeviceOpen, EachFailureHasItsOwnReason) {
  PseudoTerminal terminal;
  ASSERT_FALSE(terminal.slave.empty());
  struct Case {
    std::unique_ptr<LineDevice> device;
    std::string reason;
  };
  Case cases[] = {
      {MakeSerialLine("/dev/no-such-ttyUSB9"), "no such device"},
      {MakeSerialLine("/dev/null"), "not a serial device"},
      {MakeSerialLine(terminal.slave), "not a serial device"},
      {MakeSerialLine("/tmp"), "not a serial device"},
      {MakeParallelLine("/dev/no-such-parport9"), "no such device"},
      {MakeParallelLine("/dev/null"), "not a parallel port"},
      {MakeTraceLine("/no-such-directory/COM1.TRC", 0x3FC), "cannot create: No such file or directory"},
      {MakeTraceLine("", 0x3FC), "needs a file name (trace:FILE)"},
  };
  for (auto& [device, reason] : cases) {
    std::string described = device->Describe();
    EXPECT_EQ(OpenFailure(std::move(device)), reason) << described;
  }
}

// Runs Open in a child process that has no more rights than an ordinary
// user (the tests may run as root, who may open anything).
std::string OpenFailureAsOrdinaryUser(std::unique_ptr<LineDevice> device) {
  int result[2];
  if (pipe(result) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(result[0]);
    bool dropped = geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
    std::string why = dropped ? OpenFailure(std::move(device)) : "could not drop root";
    [[maybe_unused]] auto written = write(result[1], why.data(), why.size());
    _exit(0);
  }
  close(result[1]);
  std::string why;
  char buffer[256];
  for (ssize_t got; (got = read(result[0], buffer, sizeof buffer)) > 0;) why.append(buffer, static_cast<size_t>(got));
  close(result[0]);
  waitpid(child, nullptr, 0);
  return why;
}

TEST(DeviceOpen, NoPermissionNamesTheGroupToJoin) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-device-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::string node = pattern + "/ttyUSB0";
  std::ofstream(node) << "";
  chmod(node.c_str(), 0);
  EXPECT_EQ(OpenFailureAsOrdinaryUser(MakeSerialLine(node)), "no permission (group dialout)");
  EXPECT_EQ(OpenFailureAsOrdinaryUser(MakeParallelLine(node)), "no permission (group lp)");
  std::filesystem::remove_all(pattern);
}

TEST(DeviceFailure, IsReportedOnceAndThePortStaysALatch) {
  harness::TestMachineOptions options;
  options.comDevice[0] = "/dev/no-such-ttyUSB7";
  options.comDevice[1] = "trace:/dev/full";  // opens, but every write fails
  options.lptDevice[0] = "/dev/null";
  harness::TestMachine machine(options);
  TakeNotices();
  EXPECT_FALSE(LineDeviceFailed(PortKind::Com, 1)) << "nothing is tried before the register is written";

  for (uint8_t value : {0x01, 0x00, 0x03}) {
    PortOut(0x3FC, value);
    PortOut(0x2FC, value);
    PortOut(0x37A, static_cast<uint8_t>(0x0C | value));
    FlushTraceLines();  // a trace's write fails on its writer: the next change says so
  }
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{
                               "COM1 /dev/no-such-ttyUSB7: no such device - not keyed",
                               "LPT1 /dev/null: not a parallel port - not keyed",
                               "COM2 trace:/dev/full: cannot write: No space left on device - not keyed",
                           }));
  EXPECT_TRUE(LineDeviceFailed(PortKind::Com, 1));
  EXPECT_TRUE(LineDeviceFailed(PortKind::Com, 2));
  EXPECT_TRUE(LineDeviceFailed(PortKind::Lpt, 1));
  EXPECT_EQ(PortIn(0x3FC), 0x03);
  EXPECT_EQ(PortIn(0x37A), 0x0F);
  EmergencyReleaseLines();  // nothing left to release, nothing to crash on
}

}  // namespace
}  // namespace platform
