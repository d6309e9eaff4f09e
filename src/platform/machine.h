#pragma once
// The emulated PC as a whole: which devices sit behind the ports, which
// sound backend, which timer mode and clock, which working directory.
// StartMachine() resets every service to its power-on state.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/timer.h"

namespace platform {

struct MachineConfig {
  TimerMode timer = TimerMode::RealTime;
  std::string workingDirectory = ".";
  // Per port: empty (none), a device node, or "trace:FILE".
  std::string comDevice[4];
  std::string lptDevice[3];
  // With no port given at all, present serial and parallel device nodes
  // become COM1.. and LPT1.. (found without opening them).
  bool discoverDevices = true;
  std::string audio = "default";
  // The files of this folder that the working directory lacks are copied
  // in once a contest has been chosen (the reference files); empty: none.
  std::string referenceDirectory;
  // With no such folder: where it was looked for (said once, when the
  // contest directory has no country table); empty: nothing is said.
  std::vector<std::string> referenceSearched;
  // Tests: a fake clock starting at this UTC time (ns since 1970).
  std::optional<int64_t> fakeClockUtc;
};

// Parses the machine's own options (--comN=, --lptN=, --audio=, --dir=),
// leaving the others in rest. False with a message for a bad option.
bool ParseMachineOptions(const std::vector<std::string>& args, MachineConfig& config,
                         std::vector<std::string>& rest, std::string& error);
std::string MachineOptionsHelp();

// Serial and parallel device nodes present on this system, in the order
// they become COM1.. and LPT1.. (found from the file system, not opened).
std::vector<std::string> DiscoverSerialDevices();
std::vector<std::string> DiscoverParallelDevices();

void StartMachine(const MachineConfig& config);
// Stops the timer, drops the keying lines, closes devices and sound.
void StopMachine();

}  // namespace platform
