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
// Held by a device thread around each of its Hamlib calls, and taken before
// HamlibModelsLock: Hamlib keeps what its calls said in globals of its own
// (its debug messages, its error texts), which the rig's and the rotator's
// threads would otherwise write at once. A slow call of one device delays
// only the other device, never the foreground, which calls no Hamlib.
std::mutex& HamlibCallLock();

// What a Hamlib call was for: an error of a request (tune, turn) is the
// device's refusal of it; an error of an open or a reading fails the link.
enum class HamlibCall { Open, Reading, Request };
// The result of a Hamlib call (0 or a negative error code).
DeviceResult ResultOfHamlibCall(int code, HamlibCall call);

bool RigModelKnown(int model);
bool RotatorModelKnown(int model);
// The model talks over a serial or parallel port: without a device named,
// Hamlib would open its default (/dev/ttyS0, the port that may key the
// transmitter).
bool RigModelNeedsDevice(int model);
bool RotatorModelNeedsDevice(int model);
// "Yaesu FT-817" for messages; empty for a model Hamlib does not know.
std::string RigModelName(int model);
std::string RotatorModelName(int model);
// One line per model: number, maker, model, driver status; by number.
std::vector<std::string> RigModelList();
std::vector<std::string> RotatorModelList();

}  // namespace radio
