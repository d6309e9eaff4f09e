// The device behind a port, from its command-line value.
#include <string_view>

#include "platform/devices/line_devices.h"

namespace platform {

std::unique_ptr<LineDevice> MakeLineDevice(PortKind kind, uint16_t keyingRegister, const std::string& choice) {
  constexpr std::string_view TracePrefix = "trace:";
  if (choice.rfind(TracePrefix, 0) == 0) return MakeTraceLine(choice.substr(TracePrefix.size()), keyingRegister);
  return kind == PortKind::Com ? MakeSerialLine(choice) : MakeParallelLine(choice);
}

}  // namespace platform
