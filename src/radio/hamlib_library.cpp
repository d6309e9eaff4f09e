#include "radio/hamlib_library.h"

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <algorithm>
#include <cstdio>

namespace radio {
namespace {

int Silent(enum rig_debug_level_e, rig_ptr_t, const char*, va_list) { return 0; }

std::string ModelLine(unsigned model, const char* maker, const char* name, const char* status) {
  char line[160];
  std::snprintf(line, sizeof line, "%6u  %-22.22s %-28.28s %s", model, maker ? maker : "", name ? name : "",
                status ? status : "");
  return line;
}

struct Listing {
  std::vector<std::pair<unsigned, std::string>> lines;
  std::vector<std::string> Sorted() {
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> result;
    for (auto& entry : lines) result.push_back(std::move(entry.second));
    return result;
  }
};

int AddRig(const struct rig_caps* caps, rig_ptr_t data) {
  auto* listing = static_cast<Listing*>(data);
  listing->lines.emplace_back(caps->rig_model,
                              ModelLine(caps->rig_model, caps->mfg_name, caps->model_name, rig_strstatus(caps->status)));
  return 1;  // go on
}

int AddRotator(const struct rot_caps* caps, rig_ptr_t data) {
  auto* listing = static_cast<Listing*>(data);
  listing->lines.emplace_back(caps->rot_model,
                              ModelLine(caps->rot_model, caps->mfg_name, caps->model_name, rig_strstatus(caps->status)));
  return 1;
}

}  // namespace

void PrepareHamlib() {
  static std::once_flag once;
  std::call_once(once, [] {
    rig_set_debug(RIG_DEBUG_NONE);
    rig_set_debug_callback(Silent, nullptr);
    rig_load_all_backends();
    rot_load_all_backends();
  });
}

std::mutex& HamlibModelsLock() {
  static std::mutex lock;
  return lock;
}

std::mutex& HamlibCallLock() {
  static std::mutex lock;
  return lock;
}

DeviceResult ResultOfHamlibCall(int code, HamlibCall call) {
  if (code >= 0) return DeviceResult::Done();
  switch (-code) {
    case RIG_ETIMEOUT: return DeviceResult::Failed("no answer");
    case RIG_EIO: return DeviceResult::Failed("I/O error");
    case RIG_EPROTO: return DeviceResult::Failed("protocol error");
    case RIG_ECONF: return DeviceResult::Failed("bad settings");
    case RIG_EPOWER: return DeviceResult::Failed("switched off");
    case RIG_BUSERROR:
    case RIG_BUSBUSY: return DeviceResult::Failed("bus error");
    default: break;
  }
  // Anything else (invalid, not available, rejected, out of range) is the
  // device saying no to this request; on a reading it is still a failure.
  std::string number = std::to_string(-code);
  if (call == HamlibCall::Request) return DeviceResult::Refused("refused (error " + number + ")");
  return DeviceResult::Failed("error " + number);
}

bool RigModelKnown(int model) {
  PrepareHamlib();
  std::lock_guard lock(HamlibModelsLock());
  return model > 0 && rig_get_caps(static_cast<rig_model_t>(model)) != nullptr;
}

bool RotatorModelKnown(int model) {
  PrepareHamlib();
  std::lock_guard lock(HamlibModelsLock());
  return model > 0 && rot_get_caps(static_cast<rot_model_t>(model)) != nullptr;
}

namespace {

bool NeedsDevice(rig_port_t port) { return port == RIG_PORT_SERIAL || port == RIG_PORT_PARALLEL; }

std::string MakerAndModel(const char* maker, const char* model) {
  std::string name = maker != nullptr ? maker : "";
  if (model != nullptr && *model != '\0') name += (name.empty() ? "" : " ") + std::string(model);
  return name;
}

}  // namespace

bool RigModelNeedsDevice(int model) {
  PrepareHamlib();
  std::lock_guard lock(HamlibModelsLock());
  const rig_caps* caps = model > 0 ? rig_get_caps(static_cast<rig_model_t>(model)) : nullptr;
  return caps != nullptr && NeedsDevice(caps->port_type);
}

bool RotatorModelNeedsDevice(int model) {
  PrepareHamlib();
  std::lock_guard lock(HamlibModelsLock());
  const rot_caps* caps = model > 0 ? rot_get_caps(static_cast<rot_model_t>(model)) : nullptr;
  return caps != nullptr && NeedsDevice(caps->port_type);
}

std::string RigModelName(int model) {
  PrepareHamlib();
  std::lock_guard lock(HamlibModelsLock());
  const rig_caps* caps = model > 0 ? rig_get_caps(static_cast<rig_model_t>(model)) : nullptr;
  return caps != nullptr ? MakerAndModel(caps->mfg_name, caps->model_name) : "";
}

std::string RotatorModelName(int model) {
  PrepareHamlib();
  std::lock_guard lock(HamlibModelsLock());
  const rot_caps* caps = model > 0 ? rot_get_caps(static_cast<rot_model_t>(model)) : nullptr;
  return caps != nullptr ? MakerAndModel(caps->mfg_name, caps->model_name) : "";
}

std::vector<std::string> RigModelList() {
  PrepareHamlib();
  std::lock_guard lock(HamlibModelsLock());
  Listing listing;
  rig_list_foreach(AddRig, &listing);
  return listing.Sorted();
}

std::vector<std::string> RotatorModelList() {
  PrepareHamlib();
  std::lock_guard lock(HamlibModelsLock());
  Listing listing;
  rot_list_foreach(AddRotator, &listing);
  return listing.Sorted();
}

}  // namespace radio
