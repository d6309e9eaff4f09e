#pragma once
// The devices that can sit behind a keying register.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace platform {

// A serial device node: DTR follows bit 0 of the modem control register,
// RTS bit 1 (TIOCMBIS / TIOCMBIC). Both lines are cleared right after the
// open (Linux raises them), and HUPCL stays set so that even a killed
// process drops them.
std::unique_ptr<LineDevice> MakeSerialLine(const std::string& path);
// A parallel port through ppdev: the control register byte goes out raw
// (PPCLAIM, PPWCONTROL).
std::unique_ptr<LineDevice> MakeParallelLine(const std::string& path);
// Records every change of the register as "<CLOCK_MONOTONIC ns> 0x<register> 0x<byte>",
// one line each, stamped at the change and appended by a writer thread.
std::unique_ptr<LineDevice> MakeTraceLine(const std::string& path, uint16_t keyingRegister);
// Waits until every trace has its changes so far in its file (or failed).
void FlushTraceLines();

// From a command-line value: "trace:FILE", or a device node of that kind.
std::unique_ptr<LineDevice> MakeLineDevice(PortKind kind, uint16_t keyingRegister, const std::string& choice);

// The search of DiscoverSerialDevices() and DiscoverParallelDevices() under
// other roots than /dev and /sys (tests point them at a fixture tree).
std::vector<std::string> DiscoverSerialDevicesUnder(const std::string& devRoot, const std::string& sysRoot);
std::vector<std::string> DiscoverParallelDevicesUnder(const std::string& devRoot);

}  // namespace platform
