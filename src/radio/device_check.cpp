#include "radio/device_check.h"

#include "radio/hamlib_library.h"

namespace radio {
namespace {

struct Kind {
  const char* option;   // "--rig"
  const char* thing;    // "rig"
  const char* listing;  // "--list-rigs"
  bool (*known)(int);
  bool (*needsDevice)(int);
  std::string (*name)(int);
};

constexpr Kind RigKind{"--rig", "rig", "--list-rigs", RigModelKnown, RigModelNeedsDevice, RigModelName};
constexpr Kind RotatorKind{"--rot", "rotator", "--list-rots", RotatorModelKnown, RotatorModelNeedsDevice,
                           RotatorModelName};

bool Check(const DeviceAddress& address, const Kind& kind, std::string& error) {
  std::string model = std::to_string(address.model);
  if (!kind.known(address.model)) {
    error = std::string(kind.option) + ": Hamlib has no " + kind.thing + " model " + model + " (see " + kind.listing + ")";
    return false;
  }
  if (address.path.empty() && kind.needsDevice(address.model)) {
    error = std::string(kind.option) + "=" + model + ": the " + kind.thing + " (" + kind.name(address.model) +
            ") is on a serial or parallel port: name its device, for example " + kind.option + "=" + model +
            ":/dev/ttyUSB0 (without one Hamlib opens /dev/ttyS0)";
    return false;
  }
  return true;
}

}  // namespace

bool CheckStationDevices(const RadioConfig& config, std::string& error) {
  if (config.rig && !Check(*config.rig, RigKind, error)) return false;
  if (config.rotator && !Check(*config.rotator, RotatorKind, error)) return false;
  return true;
}

}  // namespace radio
