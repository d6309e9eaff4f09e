#pragma once
// The rig's modes as Hamlib names them, against the logger's two modes.
#include <string>
#include <string_view>

namespace radio {

// 2 (CW) for CW and CWR, 1 (SSB) for USB, LSB, FM and AM; 0 for every
// other mode (data, RTTY ...), which the log does not follow.
int LoggerModeOf(std::string_view rigMode);
// What the rig is set to for the logger's mode: USB for SSB, CW for CW.
std::string_view RigModeFor(int loggerMode);
// At most three characters for the rig display: PKTUSB shows as PKT.
std::string ShortModeName(std::string_view rigMode);

}  // namespace radio
