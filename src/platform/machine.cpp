#include "platform/machine.h"

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/devices/line_devices.h"
#include "platform/dos_files.h"
#include "platform/halt.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "platform/privileges.h"
#include "platform/reference_files.h"
#include "platform/speaker.h"
#include "platform/text_output.h"
#include "platform/video_memory.h"

namespace platform {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

bool AnyPortGiven(const MachineConfig& config) {
  for (const auto& device : config.comDevice) {
    if (!device.empty()) return true;
  }
  for (const auto& device : config.lptDevice) {
    if (!device.empty()) return true;
  }
  return false;
}

}  // namespace

bool ParseMachineOptions(const std::vector<std::string>& args, MachineConfig& config,
                         std::vector<std::string>& rest, std::string& error) {
  for (const auto& arg : args) {
    bool matched = false;
    for (int i = 0; i < 4 && !matched; ++i) {
      std::string option = "--com" + std::to_string(i + 1) + "=";
      if (StartsWith(arg, option)) {
        config.comDevice[i] = arg.substr(option.size());
        config.discoverDevices = false;
        matched = true;
      }
    }
    for (int i = 0; i < 3 && !matched; ++i) {
      std::string option = "--lpt" + std::to_string(i + 1) + "=";
      if (StartsWith(arg, option)) {
        config.lptDevice[i] = arg.substr(option.size());
        config.discoverDevices = false;
        matched = true;
      }
    }
    if (matched) continue;
    if (StartsWith(arg, "--audio=")) {
      config.audio = arg.substr(8);
    } else if (StartsWith(arg, "--dir=")) {
      config.workingDirectory = arg.substr(6);
      if (config.workingDirectory.empty()) {
        error = "--dir needs a directory";
        return false;
      }
    } else if (arg == "--no-ports") {
      config.discoverDevices = false;
    } else {
      rest.push_back(arg);
    }
  }
  return true;
}

std::string MachineOptionsHelp() {
  return "  --com1=DEVICE .. --com4=DEVICE\n"
         "                         serial keying device (DTR key, RTS PTT): /dev/ttyUSB0\n"
         "  --lpt1=DEVICE .. --lpt3=DEVICE\n"
         "                         parallel keying device through ppdev: /dev/parport0\n"
         "                         (DEVICE may be trace:FILE to record the line changes,\n"
         "                         or none; with no port given, the serial and parallel\n"
         "                         devices present become COM1.. and LPT1..)\n"
         "  --no-ports             no keying device at all\n"
         "  --audio=default|none|wav:FILE|ALSA-DEVICE\n"
         "                         sidetone and beeps (default: default)\n"
         "  --dir=DIRECTORY        the contest directory (default: the current directory)\n";
}

void StartMachine(const MachineConfig& config) {
  StopTimer();
  CloseSound();
  ResetPorts();
  ResetBiosData();
  ResetVectors();
  ResetKeyboard();
  ResetClock();
  if (config.fakeClockUtc) UseFakeClock(*config.fakeClockUtc);
  Video().Reset();
  ResetTextOutput();
  SetWorkingDirectory(config.workingDirectory);
  UseReferenceFolder(config.referenceDirectory, config.referenceSearched);

  std::string com[4];
  std::string lpt[3];
  for (int i = 0; i < 4; ++i) com[i] = config.comDevice[i];
  for (int i = 0; i < 3; ++i) lpt[i] = config.lptDevice[i];
  if (config.discoverDevices && !AnyPortGiven(config)) {
    auto serial = DiscoverSerialDevices();
    for (std::size_t i = 0; i < serial.size() && i < 4; ++i) com[i] = serial[i];
    auto parallel = DiscoverParallelDevices();
    for (std::size_t i = 0; i < parallel.size() && i < 3; ++i) lpt[i] = parallel[i];
  }
  bool comPresent[4] = {};
  bool lptPresent[3] = {};
  for (int i = 0; i < 4; ++i) {
    if (com[i].empty() || com[i] == "none") continue;
    AttachLineDevice(PortKind::Com, i + 1, MakeLineDevice(PortKind::Com, KeyingRegister(PortKind::Com, i + 1), com[i]));
    comPresent[i] = true;
  }
  for (int i = 0; i < 3; ++i) {
    if (lpt[i].empty() || lpt[i] == "none") continue;
    AttachLineDevice(PortKind::Lpt, i + 1, MakeLineDevice(PortKind::Lpt, KeyingRegister(PortKind::Lpt, i + 1), lpt[i]));
    lptPresent[i] = true;
  }
  SetInstalledPorts(comPresent, lptPresent);
  // A crash drops the keying lines of every open device.
  AddEmergencyProc(EmergencyReleaseLines);

  // The timer thread first: it inherits the real-time capability (if the
  // program has one), uses it once and gives it up. This thread gives it up
  // now, so the threads started after it (sound, console) never have it.
  StartTimer(config.timer);
  DropRealTimeCapability();
  SelectSoundBackend(config.audio);
}

void StopMachine() {
  StopTimer();
  EmergencyReleaseLines();
  CloseLineDevices();
  NoSound();
  CloseSound();
}

}  // namespace platform
