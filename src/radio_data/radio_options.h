#pragma once
// The station's command-line options: --rig=, --rot=, --rig-follow=off,
// --xvtr= (--list-rigs and --list-rots are actions main runs).
#include <string>
#include <vector>

#include "radio_data/radio_config.h"

namespace radio {

// Takes the station's options out of args into config, leaving the others
// in rest. False with a message for a bad one.
bool ParseRadioOptions(const std::vector<std::string>& args, RadioConfig& config, std::vector<std::string>& rest,
                         std::string& error);
std::string RadioOptionsHelp();

}  // namespace radio
