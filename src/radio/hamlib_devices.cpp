#include "radio/hamlib_devices.h"

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <cmath>
#include <mutex>

#include "platform/devices/device_nodes.h"
#include "radio/hamlib_library.h"

namespace radio {
namespace {

// A daemon answers at once or not at all; its model's own timeout (10 s,
// five retries) would keep a dead daemon unnoticed for a minute. A serial
// rig keeps the timing its model needs.
constexpr const char* DaemonTimeoutMs = "1500";
// Above this no rig is tuned; a reading beyond it (or not above 0, or not a
// number at all) is a fault of the device or its daemon, never a frequency.
constexpr double HighestRigHz = 1e12;

// Why an open failed: for a device node that is not there (or may not be
// used) the node's trouble rather than Hamlib's "I/O error".
DeviceResult OpenFailure(int code, const DeviceAddress& address) {
  DeviceResult result = ResultOfHamlibCall(code, HamlibCall::Open);
  if (!address.daemon && !address.path.empty() && address.path.front() == '/') {
    std::string trouble = platform::DeviceNodeTrouble(address.path);
    if (!trouble.empty()) return DeviceResult::Failed(trouble);
  }
  return DeviceResult::Failed(result.reason.empty() ? "cannot open" : result.reason);
}

template <typename Device, typename Lookup, typename Set>
void Configure(Device* device, const char* pathName, const DeviceAddress& address, Lookup lookup, Set set) {
  auto conf = [&](const char* name, const std::string& value) {
    token_t token = lookup(device, name);
    if (token != RIG_CONF_END) set(device, token, value.c_str());
  };
  if (!address.path.empty()) conf(pathName, address.path);
  if (address.baud > 0) conf("serial_speed", std::to_string(address.baud));
  if (address.daemon) {
    conf("timeout", DaemonTimeoutMs);
    conf("retry", "0");
  }
}

}  // namespace

DeviceResult HamlibRig::Open() {
  PrepareHamlib();
  std::unique_lock calling(HamlibCallLock());
  {
    std::lock_guard lock(HamlibModelsLock());
    rig_ = rig_init(static_cast<rig_model_t>(address_.model));
  }
  if (rig_ == nullptr) return DeviceResult::Failed("no such rig model");
  Configure(rig_, "rig_pathname", address_, rig_token_lookup, rig_set_conf);
  int opened = rig_open(rig_);
  if (opened != RIG_OK) {
    calling.unlock();
    Close();
    return OpenFailure(opened, address_);
  }
  // The rig is polled at our own rate; a cached value would show an old frequency.
  rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
  return DeviceResult::Done();
}

void HamlibRig::Close() {
  if (rig_ == nullptr) return;
  std::lock_guard calling(HamlibCallLock());
  rig_close(rig_);
  std::lock_guard lock(HamlibModelsLock());
  rig_cleanup(rig_);
  rig_ = nullptr;
}

DeviceResult HamlibRig::Read(int64_t& hz, std::string& mode) {
  std::lock_guard calling(HamlibCallLock());
  freq_t frequency = 0;
  DeviceResult result = ResultOfHamlibCall(rig_get_freq(rig_, RIG_VFO_CURR, &frequency), HamlibCall::Reading);
  if (!result.Ok()) return result;
  if (!std::isfinite(frequency) || frequency <= 0 || frequency > HighestRigHz) {
    return DeviceResult::Failed("bad frequency");
  }
  hz = static_cast<int64_t>(frequency + 0.5);
  rmode_t rigMode = RIG_MODE_NONE;
  pbwidth_t width = 0;
  int code = rig_get_mode(rig_, RIG_VFO_CURR, &rigMode, &width);
  if (code == -RIG_ENIMPL || code == -RIG_ENAVAIL) {
    mode.clear();  // a rig that does not tell its mode
    return DeviceResult::Done();
  }
  result = ResultOfHamlibCall(code, HamlibCall::Reading);
  if (!result.Ok()) return result;
  const char* name = rig_strrmode(rigMode);
  mode = name != nullptr ? name : "";
  return DeviceResult::Done();
}

DeviceResult HamlibRig::Tune(int64_t hz) {
  std::lock_guard calling(HamlibCallLock());
  return ResultOfHamlibCall(rig_set_freq(rig_, RIG_VFO_CURR, static_cast<freq_t>(hz)), HamlibCall::Request);
}

DeviceResult HamlibRig::SetMode(std::string_view mode) {
  std::lock_guard calling(HamlibCallLock());
  rmode_t rigMode = rig_parse_mode(std::string(mode).c_str());
  if (rigMode == RIG_MODE_NONE) return DeviceResult::Refused("no mode " + std::string(mode));
  return ResultOfHamlibCall(rig_set_mode(rig_, RIG_VFO_CURR, rigMode, RIG_PASSBAND_NOCHANGE), HamlibCall::Request);
}

DeviceResult HamlibRotator::Open(RotatorLimits& limits) {
  PrepareHamlib();
  std::unique_lock calling(HamlibCallLock());
  {
    std::lock_guard lock(HamlibModelsLock());
    rot_ = rot_init(static_cast<rot_model_t>(address_.model));
  }
  if (rot_ == nullptr) return DeviceResult::Failed("no such rotator model");
  Configure(rot_, "rot_pathname", address_, rot_token_lookup, rot_set_conf);
  int opened = rot_open(rot_);
  if (opened != RIG_OK) {
    calling.unlock();
    Close();
    return OpenFailure(opened, address_);
  }
  limits = {rot_->state.min_az, rot_->state.max_az, rot_->state.min_el, rot_->state.max_el};
  return DeviceResult::Done();
}

void HamlibRotator::Close() {
  if (rot_ == nullptr) return;
  std::lock_guard calling(HamlibCallLock());
  rot_close(rot_);
  std::lock_guard lock(HamlibModelsLock());
  rot_cleanup(rot_);
  rot_ = nullptr;
}

DeviceResult HamlibRotator::Read(double& azimuth, double& elevation) {
  std::lock_guard calling(HamlibCallLock());
  azimuth_t az = 0;
  elevation_t el = 0;
  DeviceResult result = ResultOfHamlibCall(rot_get_position(rot_, &az, &el), HamlibCall::Reading);
  if (!result.Ok()) return result;
  // No rotator turns further than a turn and a half either way.
  if (!std::isfinite(az) || !std::isfinite(el) || std::fabs(az) > 720 || std::fabs(el) > 360) {
    return DeviceResult::Failed("bad heading");
  }
  azimuth = az;
  elevation = el;
  return DeviceResult::Done();
}

DeviceResult HamlibRotator::Turn(double azimuth, double elevation) {
  std::lock_guard calling(HamlibCallLock());
  return ResultOfHamlibCall(rot_set_position(rot_, static_cast<azimuth_t>(azimuth), static_cast<elevation_t>(elevation)),
                            HamlibCall::Request);
}

DeviceResult HamlibRotator::Stop() {
  std::lock_guard calling(HamlibCallLock());
  return ResultOfHamlibCall(rot_stop(rot_), HamlibCall::Request);
}

}  // namespace radio
