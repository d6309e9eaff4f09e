#pragma once
// The rig and the rotator of the command line against Hamlib's models,
// before anything is opened.
#include <string>

#include "radio_data/radio_config.h"

namespace radio {

// A model Hamlib does not know is a mistake of the command line; so is a
// model on a serial or parallel port without its device: Hamlib would open
// its default, /dev/ttyS0, which may be the port that keys the
// transmitter. False with the message.
bool CheckStationDevices(const RadioConfig& config, std::string& error);

}  // namespace radio
