#pragma once
// A rig and a rotator through Hamlib. Each object belongs to one thread
// (its device's), which opens, reads, commands and closes it; every call
// may wait for the device as long as its timeout.
#include <cstdint>
#include <string>
#include <string_view>

#include "radio/device_result.h"
#include "radio_data/radio_config.h"
#include "radio_data/rotator_limits.h"

struct s_rig;
struct s_rot;

namespace radio {

class HamlibRig {
 public:
  explicit HamlibRig(DeviceAddress address) : address_(std::move(address)) {}
  ~HamlibRig() { Close(); }
  HamlibRig(const HamlibRig&) = delete;
  HamlibRig& operator=(const HamlibRig&) = delete;

  DeviceResult Open();
  void Close();
  // The frequency in Hz and the mode as Hamlib names it ("USB", "CW";
  // empty when the rig does not tell).
  DeviceResult Read(int64_t& hz, std::string& mode);
  DeviceResult Tune(int64_t hz);
  DeviceResult SetMode(std::string_view mode);

 private:
  DeviceAddress address_;
  s_rig* rig_ = nullptr;
};

class HamlibRotator {
 public:
  explicit HamlibRotator(DeviceAddress address) : address_(std::move(address)) {}
  ~HamlibRotator() { Close(); }
  HamlibRotator(const HamlibRotator&) = delete;
  HamlibRotator& operator=(const HamlibRotator&) = delete;

  // The model's limits are known once it is open.
  DeviceResult Open(RotatorLimits& limits);
  void Close();
  DeviceResult Read(double& azimuth, double& elevation);
  DeviceResult Turn(double azimuth, double elevation);
  DeviceResult Stop();

 private:
  DeviceAddress address_;
  s_rot* rot_ = nullptr;
};

}  // namespace radio
