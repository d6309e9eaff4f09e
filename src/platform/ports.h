#pragma once
// I/O ports: byte in, byte out. Port 20h is the interrupt controller,
// 40h the timer; a COM port's modem control register (base + 4: bit 0 DTR,
// bit 1 RTS, bit 3 OUT2) and an LPT port's control register (base + 2)
// drive the line devices configured for them. Every other port is a plain
// latch that reads back what was written.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/keying_guardian.h"

namespace platform {

uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);

// A device behind a keying register. Apply() gets the whole register byte
// on every write that changes it; it must not block for long (it runs on the
// timer's tick). SafeState() drops the key and PTT and must be
// async-signal-safe (it also runs from the crash handler). Open() runs again
// after a failure when the port is retried; it lets go of what the failed
// device still held first. Guarded() is what the keying guardian holds of an
// open device to release its lines should the program die
// (keying_guardian.h); a device with nothing to release gives none.
class LineDevice {
 public:
  virtual ~LineDevice() = default;
  virtual bool Open(std::string& whyNot) = 0;
  virtual bool Apply(uint8_t registerValue, std::string& whyNot) = 0;
  virtual void SafeState() = 0;
  virtual GuardedLine Guarded() const { return {}; }
  virtual std::string Describe() const = 0;
};

enum class PortKind { Com, Lpt };

// Attaches a device to COMn (n 1..4) or LPTn (1..3). The device is opened at
// the first write to its register; one that cannot be opened or fails later
// is reported once (as a notice) and from then on the register is a latch.
void AttachLineDevice(PortKind kind, int number, std::unique_ptr<LineDevice> device);
bool LineDeviceAttached(PortKind kind, int number);
// True once the device of that port failed (or could not be opened).
bool LineDeviceFailed(PortKind kind, int number);
// Forgets that the device of that port failed, so that the next write of its
// register opens it again (an adapter plugged back in). A device that has
// not failed is left as it is.
void RetryLineDevice(PortKind kind, int number);
uint16_t KeyingRegister(PortKind kind, int number);

// Drops key and PTT on every open device at once: async-signal-safe, takes
// no lock and never waits, so a foreground stuck inside a device cannot hold
// it up. A device that is closed, replaced or opened again meanwhile is
// touched that way only after the release has let go of it.
void EmergencyReleaseLines();
// Closes every device (after the exit procedures released the lines).
void CloseLineDevices();
// Detaches all devices and clears the latches.
void ResetPorts();

}  // namespace platform
