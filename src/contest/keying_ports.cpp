#include "contest/keying_ports.h"

#include "keyer/keyer_state.h"

namespace contest {
namespace {

constexpr uint16_t ModemControlOffset = 4;
constexpr uint16_t ControlRegisterOffset = 2;

template <std::size_t N>
void AddPorts(std::vector<KeyingPort>& ports, const char* kind, const std::array<uint16_t, N>& bases, int count,
              uint16_t registerOffset) {
  for (int i = 1; i <= count && i < static_cast<int>(N); ++i) {
    uint16_t base = bases[static_cast<std::size_t>(i)];
    if (base == 0) continue;
    ports.push_back({kind + std::to_string(i), static_cast<uint16_t>(base + registerOffset)});
  }
}

}  // namespace

std::vector<KeyingPort> KeyingPortsOffered() {
  std::vector<KeyingPort> ports;
  AddPorts(ports, "COM", keyer::ComBase, keyer::ComPortCount, ModemControlOffset);
  AddPorts(ports, "LPT", keyer::LptBase, keyer::LptPortCount, ControlRegisterOffset);
  return ports;
}

}  // namespace contest
