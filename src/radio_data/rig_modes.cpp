/*
 * Translates between the rig's mode names and the log's two modes, with loss: FM reads as SSB, but
 * SSB sets the rig to USB.
 */
#include "radio_data/rig_modes.h"

#include "logbook/band_table.h"

namespace radio {

int LoggerModeOf(std::string_view rigMode) {
  if (rigMode == "CW" || rigMode == "CWR") return core::ModeCw;
  if (rigMode == "USB" || rigMode == "LSB" || rigMode == "FM" || rigMode == "AM") return core::ModeSsb;
  return 0;
}

std::string_view RigModeFor(int loggerMode) { return loggerMode == core::ModeCw ? "CW" : "USB"; }

std::string ShortModeName(std::string_view rigMode) { return std::string(rigMode.substr(0, 3)); }

}  // namespace radio
