#include "keyer/port_selection.h"

#include <string>

#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "logbook/contest_header.h"
#include "platform/bios.h"
#include "platform/interrupts.h"
#include "platform/ports.h"

namespace keyer {
namespace {

constexpr uint16_t ComRegisterOffset = 4;
constexpr uint16_t LptRegisterOffset = 2;

// The platform's device slot behind a register, 0 when none.
int DeviceNumberOf(platform::PortKind kind, uint16_t port) {
  int slots = kind == platform::PortKind::Com ? 4 : 3;
  for (int number = 1; number <= slots; ++number) {
    if (platform::KeyingRegister(kind, number) == port) return number;
  }
  return 0;
}

PortCommandResult SelectPort(char digit, PortKindInUse kind) {
  bool com = kind == PortKindInUse::Com;
  int count = com ? ComPortCount : LptPortCount;
  platform::InterruptGuard masked;
  // Every line of the old port drops, so a switch in mid-element or with
  // PTT on leaves nothing keyed behind.
  ReleasePort();
  if (digit < '1' || digit > '0' + count) return PortCommandResult::NoSuchPort;
  int number = digit - '0';
  uint16_t base = com ? ComBase[number] : LptBase[number];
  if (base == 0) return PortCommandResult::NoSuchPort;  // a gap in the table
  auto port = static_cast<uint16_t>(base + (com ? ComRegisterOffset : LptRegisterOffset));
  core::KeyerPort = port;
  PortName = std::string(com ? "COM" : "LPT") + digit;
  platform::PortKind platformKind = com ? platform::PortKind::Com : platform::PortKind::Lpt;
  // Choosing a port whose device was lost (an adapter unplugged and put
  // back) tries the device again.
  if (int device = DeviceNumberOf(platformKind, port)) platform::RetryLineDevice(platformKind, device);
  if (com) {
    InstallComActions(port);
  } else {
    InstallLptActions(port);
  }
  // The first write of the new port drops key and PTT together: an LPT
  // control register idles with AUTO FEED clear, which is PTT on.
  DropKeyAndPtt();
  return PortCommandResult::Selected;
}

}  // namespace

void ReadPortTables() {
  uint8_t equipment = platform::BiosDataByte(0x11);
  ComPortCount = static_cast<uint8_t>((equipment & 0x0E) >> 1);
  if (ComPortCount > 4) ComPortCount = 4;
  LptPortCount = static_cast<uint8_t>(equipment >> 6);
  ComBase.fill(0);
  LptBase.fill(0);
  for (int i = 1; i <= ComPortCount; ++i) ComBase[i] = platform::BiosDataWord(platform::BdaComBase + 2 * (i - 1));
  for (int i = 1; i <= LptPortCount; ++i) LptBase[i] = platform::BiosDataWord(platform::BdaLptBase + 2 * (i - 1));
}

void SelectPortFromRegister() {
  uint16_t port = core::KeyerPort;
  PortName = "";
  InstallNoPortActions();
  for (int i = 1; i <= ComPortCount; ++i) {
    if (ComBase[i] != 0 && ComBase[i] == port - ComRegisterOffset) {
      PortName = "COM" + std::to_string(i);
      InstallComActions(port);
      platform::InterruptGuard masked;
      Act(PttOffAction);
      Act(AbortSendAction);
    }
  }
  for (int i = 1; i <= LptPortCount; ++i) {
    if (LptBase[i] != 0 && LptBase[i] == port - LptRegisterOffset) {
      PortName = "LPT" + std::to_string(i);
      InstallLptActions(port);
      platform::InterruptGuard masked;
      Act(PttOffAction);
      Act(AbortSendAction);
    }
  }
}

PortCommandResult SelectComPort(char digit) { return SelectPort(digit, PortKindInUse::Com); }

PortCommandResult SelectLptPort(char digit) { return SelectPort(digit, PortKindInUse::Lpt); }

void CheckKeyingDevice() {
  PortKindInUse kind = SelectedPortKind.load();
  if (kind == PortKindInUse::None) return;
  platform::PortKind platformKind = kind == PortKindInUse::Com ? platform::PortKind::Com : platform::PortKind::Lpt;
  int number = DeviceNumberOf(platformKind, KeyingRegisterInUse.load());
  if (number == 0 || !platform::LineDeviceFailed(platformKind, number)) return;
  // From now on no port is in use, so this happens once.
  InstallNoPortActions();
}

}  // namespace keyer
