#include "platform/ports.h"

#include <array>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/bios.h"
#include "platform/interrupts.h"
#include "platform/notices.h"
#include "platform/timer.h"

namespace platform {
namespace {

constexpr int ComCount = 4;
constexpr int LptCount = 3;
constexpr int SlotCount = ComCount + LptCount;
constexpr uint16_t PicCommandPort = 0x20;
constexpr uint16_t TimerChannel0Port = 0x40;

// A latch for every port of the PC's I/O space.
std::array<std::atomic<uint8_t>, 0x400> latches{};

struct Slot {
  std::unique_ptr<LineDevice> device;
  bool opened = false;
  std::atomic<bool> failed{false};
  std::atomic<LineDevice*> live{nullptr};  // open and working, for the emergency release
};
std::array<Slot, SlotCount> slots;
std::mutex deviceMutex;

// The emergency release (a crash, a second termination signal) takes no
// lock: a foreground stuck in a device may hold deviceMutex for ever, and
// the transmitter must drop at once. It reads the live devices while it
// counts itself in here. A device taken out of service (live cleared) is
// closed, destroyed or opened again only once no emergency release that
// may have read it before is still inside; the emergency release itself
// never waits.
std::atomic<int> emergencyReleasesInside{0};

// After live was cleared: waits for the emergency releases that may still
// use the device (one ioctl each).
void WaitForEmergencyReleases() {
  while (emergencyReleasesInside.load() != 0) std::this_thread::yield();
}

int SlotIndex(PortKind kind, int number) { return kind == PortKind::Com ? number - 1 : ComCount + number - 1; }

uint16_t RegisterOfSlot(int slot) {
  return slot < ComCount ? static_cast<uint16_t>(ClassicComBase[slot] + 4)
                         : static_cast<uint16_t>(ClassicLptBase[slot - ComCount] + 2);
}

std::string SlotName(int slot) {
  return slot < ComCount ? "COM" + std::to_string(slot + 1) : "LPT" + std::to_string(slot - ComCount + 1);
}

int SlotOfRegister(uint16_t port) {
  for (int slot = 0; slot < SlotCount; ++slot) {
    if (RegisterOfSlot(slot) == port) return slot;
  }
  return -1;
}

uint8_t PowerOnValue(uint16_t port) {
  int slot = SlotOfRegister(port);
  // A parallel port's control register idles with INIT high and SELECT IN set.
  return slot >= ComCount ? 0x0C : 0x00;
}

void Fail(Slot& slot, int index, const std::string& why) {
  slot.live = nullptr;
  slot.failed = true;
  UnguardLine(index);
  PostNotice(SlotName(index) + " " + slot.device->Describe() + ": " + why + " - not keyed");
}

// Runs with deviceMutex held.
void DriveDevice(int index, uint8_t value, bool changed) {
  Slot& slot = slots[index];
  if (!slot.device || slot.failed) return;
  std::string why;
  if (!slot.opened) {
    slot.opened = true;
    WaitForEmergencyReleases();  // a device opened again after it failed
    if (!slot.device->Open(why)) {
      Fail(slot, index, why);
      return;
    }
    slot.live = slot.device.get();
    GuardLine(index, slot.device->Guarded());
    changed = true;
  }
  if (changed && !slot.device->Apply(value, why)) {
    slot.device->SafeState();
    Fail(slot, index, why);
  }
}

}  // namespace

uint8_t PortIn(uint16_t port) {
  if (port >= latches.size()) return 0xFF;
  return latches[port].load(std::memory_order_relaxed);
}

void PortOut(uint16_t port, uint8_t value) {
  if (port == PicCommandPort) {
    if (value == 0x20) AcknowledgeInterrupt();
    return;
  }
  if (port == TimerChannel0Port) {
    TimerPortWrite(value);
    return;
  }
  if (port >= latches.size()) return;
  int slot = SlotOfRegister(port);
  if (slot < 0) {
    latches[port].store(value, std::memory_order_relaxed);
    return;
  }
  std::lock_guard lock(deviceMutex);
  uint8_t old = latches[port].exchange(value, std::memory_order_relaxed);
  DriveDevice(slot, value, old != value);
}

void AttachLineDevice(PortKind kind, int number, std::unique_ptr<LineDevice> device) {
  std::lock_guard lock(deviceMutex);
  int index = SlotIndex(kind, number);
  Slot& slot = slots[index];
  // A device that is being replaced may have the key down.
  if (LineDevice* old = slot.live.exchange(nullptr)) old->SafeState();
  if (slot.device) UnguardLine(index);
  WaitForEmergencyReleases();
  slot.device = std::move(device);
  slot.opened = false;
  slot.failed = false;
  slot.live = nullptr;
}

bool LineDeviceAttached(PortKind kind, int number) {
  std::lock_guard lock(deviceMutex);
  return slots[SlotIndex(kind, number)].device != nullptr;
}

bool LineDeviceFailed(PortKind kind, int number) { return slots[SlotIndex(kind, number)].failed.load(); }

void RetryLineDevice(PortKind kind, int number) {
  std::lock_guard lock(deviceMutex);
  Slot& slot = slots[SlotIndex(kind, number)];
  if (!slot.device || !slot.failed) return;
  slot.opened = false;
  slot.failed = false;
}

uint16_t KeyingRegister(PortKind kind, int number) { return RegisterOfSlot(SlotIndex(kind, number)); }

void EmergencyReleaseLines() {
  emergencyReleasesInside.fetch_add(1);
  for (auto& slot : slots) {
    if (LineDevice* device = slot.live.load()) device->SafeState();
  }
  emergencyReleasesInside.fetch_sub(1);
}

void CloseLineDevices() {
  std::lock_guard lock(deviceMutex);
  for (int index = 0; index < SlotCount; ++index) {
    Slot& slot = slots[index];
    if (LineDevice* device = slot.live.exchange(nullptr)) device->SafeState();
    // Released here: nothing for the keying guardian to do once the program has gone.
    if (slot.opened) UnguardLine(index);
  }
  WaitForEmergencyReleases();
  for (auto& slot : slots) {
    slot.device.reset();
    slot.opened = false;
  }
}

void ResetPorts() {
  CloseLineDevices();
  std::lock_guard lock(deviceMutex);
  for (std::size_t port = 0; port < latches.size(); ++port) {
    latches[port].store(PowerOnValue(static_cast<uint16_t>(port)), std::memory_order_relaxed);
  }
  for (auto& slot : slots) slot.failed = false;
}

}  // namespace platform
