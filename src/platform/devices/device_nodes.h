#pragma once
// A device node named on the command line (a rig's serial port), looked at
// without opening it: opening a serial port raises its lines.
#include <string>

namespace platform {

// Why the node cannot be used, in the operator's words: "no such device"
// when nothing is at the path, "no permission (group dialout)" when it may
// not be read and written; empty when neither is the trouble.
std::string DeviceNodeTrouble(const std::string& path);

}  // namespace platform
