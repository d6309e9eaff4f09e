// The trace device and the port dispatcher: a device is opened at the first
// write of its register, hears every change and nothing else, and drops its
// lines on the emergency path.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "harness/test_machine.h"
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
  std::ifstream trace(path);
  std::stringstream lines;
  lines << trace.rdbuf();
  EXPECT_EQ(lines.str(), "1000000000000 0x3fc 0x02\n1000054925401 0x3fc 0x03\n");
  std::filesystem::remove_all(pattern);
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
