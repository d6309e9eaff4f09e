#pragma once
// Which port keys the transmitter: the port tables from the BIOS data
// area, the choice of the contest's register at start-up, the COM and LPT
// commands, and the fall-back when the device behind the port fails.
#include <cstdint>

namespace keyer {

// Fills ComPortCount, LptPortCount, ComBase and LptBase from the BIOS data
// area (equipment byte at 11h, base words at 00h and 08h).
void ReadPortTables();

// Matches core::KeyerPort against the tables (COM first, then LPT, so an
// LPT match wins), installs that port's actions and leaves it with PTT off
// and the key up (AbortSend, which also holds the CQ loop). No match: no
// port, PortName empty. Gives PortName.
void SelectPortFromRegister();

enum class PortCommandResult { Selected, NoSuchPort };
// The COM and LPT commands with the port digit. The port in use is released
// first whatever the digit; then, for a present port, the register, the
// actions and PortName change, a device that had failed is tried again, and
// the new port starts with key up and PTT receive (an LPT port with STROBE
// set). A selection only ever drops lines. Under the lock, so a tick never
// sees half a switch.
[[nodiscard]] PortCommandResult SelectComPort(char digit);
[[nodiscard]] PortCommandResult SelectLptPort(char digit);

// Before every key the entry line reads: once the selected port's device has
// failed (unplugged, say), the no-port actions take over, so keying goes on
// silently and logging is not held up. The platform has told the operator.
void CheckKeyingDevice();

}  // namespace keyer
