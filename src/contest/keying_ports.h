#pragma once
// The ports the new-contest form offers for keying the transmitter: the
// serial and parallel ports of the keyer's port tables (read from the BIOS
// data area at start-up), with the address of the register that keys each.
#include <cstdint>
#include <string>
#include <vector>

namespace contest {

struct KeyingPort {
  std::string name;         // "COM1".."COM4", "LPT1".."LPT3"
  uint16_t keyingRegister;  // a serial port's base + 4 (modem control), a parallel port's base + 2 (control)
};

// The serial ports first, then the parallel ones, each in table order; a
// table entry of base 0 is a gap where no port is, and is left out.
std::vector<KeyingPort> KeyingPortsOffered();

}  // namespace contest
