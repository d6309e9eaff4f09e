// The emergency release of the keying lines (a crash, a second termination
// signal) runs on its own, without the device mutex: it drops the lines at
// once even while the foreground is stuck inside a device, and it never
// touches a device that the foreground is closing, replacing or opening
// again at that moment.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "harness/test_machine.h"
#include "harness/wait_until.h"
#include "platform/ports.h"

namespace platform {
namespace {

constexpr uint16_t Com1Register = 0x3FC;

thread_local bool onEmergencyThread = false;
std::atomic<int> emergencyReleases{0};  // made by the emergency thread on an open device
std::atomic<int> emergencyCalls{0};     // rounds of the emergency thread
std::atomic<int> releasesOfGoneDevices{0};

// A device whose lines are two flags. Its memory is never given back, so a
// release that comes after the device was destroyed is seen (and not just
// undefined): the destructor marks it gone.
class FlagLine final : public LineDevice {
 public:
  static void* operator new(std::size_t size);
  static void operator delete(void*) {}

  ~FlagLine() override {
    alive_ = false;
    handle_ = -1;
  }
  bool Open(std::string&) override {
    handle_ = ++opens_;  // as a device's descriptor: written while the device is not in service
    return true;
  }
  bool Apply(uint8_t value, std::string& whyNot) override {
    keyed_ = (value & 0x01) != 0;
    ptt_ = (value & 0x02) != 0;
    entered_ = true;
    while (stuck_) std::this_thread::yield();  // a device that hangs the foreground
    if (failNext_.exchange(false)) {
      whyNot = "gone (unplugged?)";
      return false;
    }
    return true;
  }
  void SafeState() override {
    if (!alive_ || handle_ < 0) ++releasesOfGoneDevices;
    if (onEmergencyThread && handle_ > 0) ++emergencyReleases;
    keyed_ = false;
    ptt_ = false;
  }
  std::string Describe() const override { return "flags"; }

  std::atomic<bool> keyed_{false};
  std::atomic<bool> ptt_{false};
  std::atomic<bool> entered_{false};
  std::atomic<bool> stuck_{false};
  std::atomic<bool> failNext_{false};

 private:
  std::atomic<bool> alive_{true};
  int handle_ = 0;
  int opens_ = 0;
};

constexpr std::size_t PoolDevices = 65536;
alignas(FlagLine) std::array<std::byte, sizeof(FlagLine) * PoolDevices> pool;
std::atomic<std::size_t> poolUsed{0};

void* FlagLine::operator new(std::size_t size) {
  std::size_t slot = poolUsed++;
  if (size != sizeof(FlagLine) || slot >= pool.size() / sizeof(FlagLine)) throw std::bad_alloc();
  return pool.data() + slot * sizeof(FlagLine);
}

FlagLine* AttachFlagLine() {
  auto device = std::make_unique<FlagLine>();
  FlagLine* line = device.get();
  AttachLineDevice(PortKind::Com, 1, std::move(device));
  return line;
}

TEST(LineRelease, TheTransmitterIsReleasedAtOnceWhileTheForegroundIsStuckInTheDevice) {
  harness::TestMachine machine;
  FlagLine* line = AttachFlagLine();
  line->stuck_ = true;
  std::thread foreground([] { PortOut(Com1Register, 0x03); });  // key and PTT, then the device hangs
  ASSERT_TRUE(harness::WaitUntil([&] { return line->entered_.load(); }));
  EXPECT_TRUE(line->keyed_ && line->ptt_);

  std::atomic<bool> released{false};
  std::thread signals([&] {
    EmergencyReleaseLines();
    released = true;
  });
  EXPECT_TRUE(harness::WaitUntil([&] { return released.load(); })) << "the release waited for the stuck foreground";
  EXPECT_FALSE(line->keyed_);
  EXPECT_FALSE(line->ptt_);
  line->stuck_ = false;
  foreground.join();
  signals.join();
}

// One round of what the foreground does with a device: attach it (which
// replaces the last one), open and key it, in one round of three have it
// fail, taken out of service and opened again, in another close it.
void DeviceRound(int round) {
  FlagLine* line = AttachFlagLine();
  PortOut(Com1Register, 0x01);
  // On a loaded machine the emergency thread may get no time at all while
  // the rounds use up the devices: give it the chance to come round once
  // while this one is open (briefly, so that the two still race).
  int calls = emergencyCalls;
  auto patience = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
  while (emergencyCalls == calls && std::chrono::steady_clock::now() < patience) std::this_thread::yield();
  if (round % 3 == 1) {
    line->failNext_ = true;
    PortOut(Com1Register, 0x00);
    RetryLineDevice(PortKind::Com, 1);
    PortOut(Com1Register, 0x01);
  }
  PortOut(Com1Register, 0x00);
  if (round % 3 == 2) CloseLineDevices();
}

TEST(LineRelease, TheEmergencyReleaseNeverTouchesADeviceThatIsClosedReplacedOrReopened) {
  harness::TestMachine machine;
  std::atomic<bool> stop{false};
  std::thread signals([&] {
    onEmergencyThread = true;
    while (!stop) {
      EmergencyReleaseLines();
      ++emergencyCalls;
    }
  });
  // Until the emergency thread has released open devices often enough for
  // the race to have been run.
  int rounds = 0;
  harness::WaitUntil(
      [&] {
        for (int i = 0; i < 50; ++i) DeviceRound(rounds++);
        return (rounds >= 1000 && emergencyReleases >= 200) || rounds + 100 >= static_cast<int>(PoolDevices);
      },
      std::chrono::seconds(30), std::chrono::milliseconds(0));
  EXPECT_GE(emergencyReleases, 200) << "in " << rounds << " rounds";
  stop = true;
  signals.join();
  EXPECT_EQ(releasesOfGoneDevices, 0);
}

}  // namespace
}  // namespace platform
