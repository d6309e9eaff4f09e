#pragma once
// The station's devices as the command line gives them.
#include <optional>
#include <string>
#include <vector>

#include "radio_data/transverters.h"

namespace radio {

// Hamlib's models that talk to the rigctld and rotctld daemons over TCP.
inline constexpr int NetRigctlModel = 2;
inline constexpr int NetRotctlModel = 2;
inline constexpr int RigctldPort = 4532;
inline constexpr int RotctldPort = 4533;

struct DeviceAddress {
  int model = 0;     // Hamlib model number
  std::string path;  // device node, or HOST:PORT of a daemon; empty: the model's own
  int baud = 0;      // 0: the model's default
  bool daemon = false;

  // How notices name it: the daemon's address, the device node, or the model.
  std::string Describe() const;
};

struct RadioConfig {
  std::optional<DeviceAddress> rig;
  std::optional<DeviceAddress> rotator;
  bool followRig = true;  // --rig-follow=off clears it
  std::vector<Transverter> transverters;
};

}  // namespace radio
