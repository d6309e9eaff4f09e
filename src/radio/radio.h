#pragma once
// The station beside the logger: the rig and the antenna rotator of the
// command line, each on a thread of its own (rig polled 5 times a second,
// rotator twice). Without --rig and --rot there is none of it: no thread,
// nothing shown, nothing written.
//
// The foreground only ever queues commands and reads what the device
// threads posted (station_view.h); a slow, hung or vanished device delays
// no key. A device that fails gives one notice, is opened again by itself
// and gives one notice when it is back.
#include <chrono>
#include <cstdint>
#include <string_view>

#include "radio_data/radio_config.h"

namespace radio {

// The devices of the command line; before Start. Everything known of
// earlier ones is forgotten.
void Configure(RadioConfig config);
const RadioConfig& Configuration();
bool HasRig();
bool HasRotator();

// Starts the threads of the configured devices ("rig", "rotator").
void Start();
// Ends them: nothing they post afterwards runs. Waits at most wait for
// them and joins those that ended; true when every one is joined. A thread
// whose device is stuck in a call ends when the call returns (its timeout)
// and is joined by a later Stop, Start or Configure.
bool Stop(std::chrono::milliseconds wait);
// No device thread runs: none was started, or every one is joined. At the
// program's end a thread still in a Hamlib call could return into a
// library whose statics are being destroyed; the program then ends without
// running the static destructors.
bool DeviceThreadsJoined();

// Foreground commands; dropped (false) while the device is not open. The
// rig's commands carry a number that RigCommandCarried gives back once the
// rig has taken or refused the command (a command dropped with a failure
// never comes back).
bool TuneRig(int64_t rigHz, int command);
bool SetRigMode(std::string_view rigMode, int command);
// Reads the rig at once for the contact just completed (RigReadForContact).
bool ReadRigForContact(int band, int contact);
bool TurnRotator(int turn, double azimuth, double elevation);
// Stops the antenna; the foreground ends the turn in its view itself.
bool StopRotator();

}  // namespace radio
