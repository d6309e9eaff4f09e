// Scaffolding until the line devices land.
#include "platform/devices/line_devices.h"
#include "platform/machine.h"

namespace platform {
std::unique_ptr<LineDevice> MakeLineDevice(PortKind, uint16_t, const std::string&) { return nullptr; }
std::vector<std::string> DiscoverSerialDevices() { return {}; }
std::vector<std::string> DiscoverParallelDevices() { return {}; }
}  // namespace platform
