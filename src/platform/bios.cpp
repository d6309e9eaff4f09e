#include "platform/bios.h"

#include <array>
#include <atomic>
#include <thread>

#include "platform/clock.h"
#include "platform/timer.h"

namespace platform {
namespace {

std::array<std::atomic<uint8_t>, 256> dataArea{};

uint8_t Bcd(int value) { return static_cast<uint8_t>(((value / 10) % 10) << 4 | (value % 10)); }

}  // namespace

uint32_t TickCount() {
  constexpr int64_t NsPerDay = 86'400'000'000'000;
  int64_t now = ProgramUtcNanoseconds();
  int64_t inDay = now % NsPerDay;
  if (inDay < 0) inDay += NsPerDay;
  // The BIOS counts 1 573 040 ticks a day (1800B0h, where it rolls over).
  constexpr int64_t TicksPerDay = 0x1800B0;
  int64_t seconds = inDay / 1'000'000'000;
  int64_t fraction = inDay % 1'000'000'000;
  int64_t scaled = seconds * TicksPerDay + fraction * TicksPerDay / 1'000'000'000;
  return static_cast<uint32_t>(scaled / 86'400);
}

RtcDate ReadRtcDate() {
  DateTime now = ProgramDateTime();
  return {Bcd(now.year / 100), Bcd(now.year % 100), Bcd(now.month), Bcd(now.day)};
}

void BiosWait(uint32_t microseconds) {
  if (FakeClockInUse()) {
    AdvanceFakeClock(int64_t{microseconds} * 1000);
    return;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

uint8_t BiosDataByte(uint16_t offset) { return dataArea[offset & 0xFF].load(std::memory_order_relaxed); }

uint16_t BiosDataWord(uint16_t offset) {
  return static_cast<uint16_t>(BiosDataByte(offset) | BiosDataByte(offset + 1) << 8);
}

void SetBiosDataByte(uint16_t offset, uint8_t value) { dataArea[offset & 0xFF].store(value, std::memory_order_relaxed); }

namespace {
void SetWord(uint16_t offset, uint16_t value) {
  SetBiosDataByte(offset, static_cast<uint8_t>(value & 0xFF));
  SetBiosDataByte(offset + 1, static_cast<uint8_t>(value >> 8));
}
}  // namespace

void SetInstalledPorts(const bool com[4], const bool lpt[3]) {
  int comCount = 0;
  int lptCount = 0;
  for (int i = 0; i < 4; ++i) {
    SetWord(BdaComBase + 2 * i, com[i] ? ClassicComBase[i] : 0);
    if (com[i]) comCount = i + 1;
  }
  for (int i = 0; i < 3; ++i) {
    SetWord(BdaLptBase + 2 * i, lpt[i] ? ClassicLptBase[i] : 0);
    if (lpt[i]) lptCount = i + 1;
  }
  // Equipment word: bits 9-11 the number of serial ports, 14-15 parallel.
  uint16_t equipment = BiosDataWord(BdaEquipment) & ~0xCE00;
  equipment |= static_cast<uint16_t>(comCount << 9 | lptCount << 14);
  SetWord(BdaEquipment, equipment);
}

void ResetBiosData() {
  for (auto& byte : dataArea) byte.store(0, std::memory_order_relaxed);
  // A colour adapter in 80 x 25 text mode, with a maths coprocessor.
  SetWord(BdaEquipment, 0x0022);
  SetBiosDataByte(BdaVideoMode, 3);
  SetWord(BdaScreenColumns, 80);
}

}  // namespace platform
