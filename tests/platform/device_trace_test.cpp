// The trace device and the port dispatcher: a device is opened at the first
// write of its register, hears every change and nothing else, never makes
// the register's writer wait for the file, and drops its lines on the
// emergency path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "harness/test_machine.h"
#include "harness/threads.h"
#include "harness/wait_until.h"
#include "platform/clock.h"
#include "platform/devices/line_devices.h"
#include "platform/notices.h"
#include "platform/ports.h"

namespace platform {
namespace {

void AttachTrace(const harness::TestMachine& machine, PortKind kind, int number, const std::string& file) {
  AttachLineDevice(kind, number, MakeLineDevice(kind, KeyingRegister(kind, number), "trace:" + machine.PathOf(file)));
}

TEST(TraceDevice, RecordsEveryChangeOfItsRegisterFromTheFirstWriteOn) {
  harness::TestMachine machine;
  AttachTrace(machine, PortKind::Com, 1, "COM1.TRC");
  AttachTrace(machine, PortKind::Lpt, 1, "LPT1.TRC");
  AttachTrace(machine, PortKind::Com, 2, "COM2.TRC");
  EXPECT_FALSE(machine.FileExists("COM1.TRC")) << "a device is opened only when its register is written";

  PortOut(0x3FC, 0x00);  // the first write is applied even though the latch already held it
  PortOut(0x3FC, 0x00);
  AdvanceFakeClock(1'234'567);
  PortOut(0x3FC, 0x01);
  PortOut(0x3FC, 0x01);
  AdvanceFakeClock(5'000'000);
  PortOut(0x3FC, 0x03);
  PortOut(0x37A, 0x0E);
  AdvanceFakeClock(1);
  PortOut(0x37A, 0x06);
  PortOut(0x2FF, 0x01);  // COM2's base + 7 is not its keying register

  FlushTraceLines();
  EXPECT_EQ(machine.ReadFile("COM1.TRC"),
            "1000000000000 0x3fc 0x00\n"
            "1000001234567 0x3fc 0x01\n"
            "1000006234567 0x3fc 0x03\n");
  EXPECT_EQ(machine.ReadFile("LPT1.TRC"),
            "1000006234567 0x37a 0x0e\n"
            "1000006234568 0x37a 0x06\n");
  EXPECT_FALSE(machine.FileExists("COM2.TRC")) << "a port that is never selected is never opened";
  EXPECT_EQ(PortIn(0x3FC), 0x03);
  EXPECT_FALSE(LineDeviceFailed(PortKind::Com, 1));
  EXPECT_FALSE(HasNotices());
}

TEST(TraceDevice, MachineConfigurationAttachesItAndTheKeyingTicksGetTheirTimes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-trace-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::string path = pattern + "/KEY.TRC";
  harness::TestMachineOptions options;
  options.comDevice[0] = "trace:" + path;
  harness::TestMachine machine(options);
  EXPECT_TRUE(LineDeviceAttached(PortKind::Com, 1));
  EXPECT_FALSE(LineDeviceAttached(PortKind::Com, 2));
  PortOut(0x3FC, 0x02);
  machine.Ticks(1);  // one tick of the power-on 18.2 Hz timer: 65536 / 1193182 s = 54925401 ns
  PortOut(0x3FC, 0x03);
  FlushTraceLines();
  std::ifstream trace(path);
  std::stringstream lines;
  lines << trace.rdbuf();
  EXPECT_EQ(lines.str(), "1000000000000 0x3fc 0x02\n1000054925401 0x3fc 0x03\n");
  std::filesystem::remove_all(pattern);
}

// The thread of that name, or 0.
pid_t ThreadNamed(const std::string& name) {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string taskName;
    if (std::getline(comm, taskName) && taskName == name) return std::stoi(task.path().filename().string());
  }
  return 0;
}

// A trace into a pipe that nobody empties: its writer blocks, the register
// writes do not (on the tick they would hold up the keying). Once the
// writer is a ring behind, the port fails, loudly; the changes it took
// before are all written once the pipe is read.
TEST(TraceDevice, TheRegisterWriteNeverWaitsForTheFile) {
  harness::TestMachine machine;
  std::string fifo = machine.PathOf("COM1.TRC");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  AttachTrace(machine, PortKind::Com, 1, "COM1.TRC");
  TakeNotices();

  int accepted = 0;
  for (int i = 0; i < 10'000 && !LineDeviceFailed(PortKind::Com, 1); ++i) {
    PortOut(0x3FC, static_cast<uint8_t>(i & 1));
    if (!LineDeviceFailed(PortKind::Com, 1)) ++accepted;
  }
  EXPECT_TRUE(LineDeviceFailed(PortKind::Com, 1)) << "a writer that cannot keep up fails the port";
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{"COM1 trace:" + fifo +
                                                    ": cannot write: the trace writer has fallen behind - not keyed"});
  pid_t writer = 0;
  EXPECT_TRUE(harness::WaitUntil([&] {
    writer = ThreadNamed("trace-writer");
    return writer != 0 && harness::BlockedInSystemCall(writer, SYS_write);
  })) << "the writer is held up in the pipe";

  std::string text;
  std::thread drain([&] {
    char buffer[4096];
    for (;;) {
      ssize_t got = read(reader, buffer, sizeof buffer);
      if (got > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EAGAIN) {
        break;
      } else {
        pollfd readable{reader, POLLIN, 0};
        poll(&readable, 1, -1);
      }
    }
  });
  FlushTraceLines();
  ResetPorts();  // the writer closes the pipe: the reader sees its end
  drain.join();
  close(reader);
  // Every change taken is in the file, in order; the failure's release of
  // the lines comes last when the pipe had room for it then.
  long lines = std::count(text.begin(), text.end(), '\n');
  std::string lastTaken = accepted % 2 == 1 ? "0x00\n" : "0x01\n";
  if (lines == accepted + 1) {
    EXPECT_EQ(text.substr(text.size() - 5), "0x00\n") << "the release";
    text.erase(text.rfind('\n', text.size() - 2) + 1);
  } else {
    EXPECT_EQ(lines, accepted);
  }
  EXPECT_EQ(text.substr(text.size() - 5), lastTaken);
}

// A device that counts what the dispatcher asks of it.
struct Calls {
  std::atomic<int> opens{0}, applies{0}, safeStates{0};
};

class CountingDevice final : public LineDevice {
 public:
  CountingDevice(Calls& calls, bool opens, bool applies) : calls_(calls), opens_(opens), applies_(applies) {}
  bool Open(std::string& whyNot) override {
    ++calls_.opens;
    whyNot = "refused";
    return opens_;
  }
  bool Apply(uint8_t, std::string& whyNot) override {
    ++calls_.applies;
    whyNot = "gone";
    return applies_;
  }
  void SafeState() override { ++calls_.safeStates; }
  std::string Describe() const override { return "counting"; }

 private:
  Calls& calls_;
  bool opens_, applies_;
};

TEST(EmergencyRelease, DropsTheLinesOfOpenDevicesOnly) {
  harness::TestMachine machine;
  Calls working, neverWritten, refusing, failing;
  AttachLineDevice(PortKind::Com, 1, std::make_unique<CountingDevice>(working, true, true));
  AttachLineDevice(PortKind::Com, 2, std::make_unique<CountingDevice>(neverWritten, true, true));
  AttachLineDevice(PortKind::Lpt, 1, std::make_unique<CountingDevice>(refusing, false, true));
  AttachLineDevice(PortKind::Lpt, 2, std::make_unique<CountingDevice>(failing, true, false));
  AttachTrace(machine, PortKind::Com, 3, "COM3.TRC");
  AttachTrace(machine, PortKind::Lpt, 3, "LPT3.TRC");
  TakeNotices();

  PortOut(0x3FC, 0x01);
  PortOut(0x37A, 0x04);
  PortOut(0x27A, 0x04);
  PortOut(0x3EC, 0x01);
  PortOut(0x3BE, 0x04);  // SELECT IN and AUTO FEED cleared: key down, PTT on
  EXPECT_EQ(failing.safeStates, 1) << "a device whose write failed is put safe at once";
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"LPT1 counting: refused - not keyed",
                                                      "LPT2 counting: gone - not keyed"}));

  EmergencyReleaseLines();
  FlushTraceLines();
  EXPECT_EQ(working.safeStates, 1);
  EXPECT_EQ(neverWritten.safeStates + neverWritten.opens, 0);
  EXPECT_EQ(refusing.safeStates, 0);
  EXPECT_EQ(failing.safeStates, 1) << "a failed device is no longer driven";
  EXPECT_EQ(machine.ReadFile("COM3.TRC"), "1000000000000 0x3ec 0x01\n1000000000000 0x3ec 0x00\n")
      << "the trace records the release";
  EXPECT_EQ(machine.ReadFile("LPT3.TRC"), "1000000000000 0x3be 0x04\n1000000000000 0x3be 0x0e\n")
      << "key up and PTT receive on a parallel port: SELECT IN and AUTO FEED set";
  EmergencyReleaseLines();
  EXPECT_EQ(machine.ReadFile("COM3.TRC"), "1000000000000 0x3ec 0x01\n1000000000000 0x3ec 0x00\n")
      << "lines already released change nothing";
}

TEST(EmergencyRelease, ReattachingAPortPutsTheOldDeviceSafeFirst) {
  harness::TestMachine machine;
  Calls old, replacement;
  AttachLineDevice(PortKind::Com, 1, std::make_unique<CountingDevice>(old, true, true));
  PortOut(0x3FC, 0x01);
  AttachLineDevice(PortKind::Com, 1, std::make_unique<CountingDevice>(replacement, true, true));
  EXPECT_EQ(old.safeStates, 1);
  EmergencyReleaseLines();
  EXPECT_EQ(replacement.safeStates, 0) << "the new device is not open until its register is written";
}

}  // namespace
}  // namespace platform
