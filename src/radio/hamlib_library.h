#pragma once
// Hamlib itself: its models, and the set-up every use of it needs first.
// Only src/radio includes Hamlib's headers.
#include <mutex>
#include <string>
#include <vector>

#include "radio/device_result.h"

namespace radio {

// Once per process, before any rig or rotator: Hamlib's own messages go
// nowhere (they would write over the screen), every backend is loaded.
void PrepareHamlib();
// Held while a rig or rotator is made or freed: Hamlib's list of models is
// shared by the two device threads.
std::mutex& HamlibModelsLock();

// The result of a Hamlib call (0 or a negative error code); whether an
// error is the device's refusal of the request or a failure of the link.
DeviceResult ResultOfHamlibCall(int code, bool request);

bool RigModelKnown(int model);
bool RotatorModelKnown(int model);
// One line per model: number, maker, model, driver status; by number.
std::vector<std::string> RigModelList();
std::vector<std::string> RotatorModelList();

}  // namespace radio
