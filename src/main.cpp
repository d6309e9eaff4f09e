// zentclog: the command line, the machine, the terminal, then the program.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <optional>

#include "core/startup.h"
#include "platform/halt.h"
#include "platform/machine.h"
#include "station/hamlib_library.h"
#include "station/station.h"
#include "station/station_options.h"
#include "terminal/console.h"
#include "terminal/key_test.h"

namespace {

void PrintHelp() {
  std::printf(
      "Usage: zentclog [OPTIONS] [CONTEST]\n"
      "       zentclog --keytest [OPTIONS]\n"
      "\n"
      "  --keytest                       show each key as the logger reads it (Esc twice ends)\n"
      "  --help                          this text\n"
      "%s%s",
      platform::MachineOptionsHelp().c_str(), station::StationOptionsHelp().c_str());
}

int ListModels(const std::vector<std::string>& lines) {
  for (const auto& line : lines) std::printf("%s\n", line.c_str());
  return 0;
}

// A model number Hamlib does not know is a mistake of the command line.
bool CheckStationModels(const station::StationConfig& config, std::string& error) {
  if (config.rig && !station::RigModelKnown(config.rig->model)) {
    error = "--rig: Hamlib has no rig model " + std::to_string(config.rig->model) + " (see --list-rigs)";
    return false;
  }
  if (config.rotator && !station::RotatorModelKnown(config.rotator->model)) {
    error = "--rot: Hamlib has no rotator model " + std::to_string(config.rotator->model) + " (see --list-rots)";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  platform::MachineConfig config;
  std::vector<std::string> machineRest, rest;
  std::string error;
  station::StationConfig stationConfig;
  if (!platform::ParseMachineOptions(args, config, machineRest, error) ||
      !station::ParseStationOptions(machineRest, stationConfig, rest, error)) {
    std::fprintf(stderr, "zentclog: %s\n", error.c_str());
    return 2;
  }
  bool keyTest = false;
  std::optional<std::string> contest;
  for (const auto& arg : rest) {
    if (arg == "--help") {
      PrintHelp();
      return 0;
    }
    if (arg == "--list-rigs") return ListModels(station::RigModelList());
    if (arg == "--list-rots") return ListModels(station::RotatorModelList());
    if (arg == "--keytest") {
      keyTest = true;
    } else if (arg.rfind("-", 0) == 0) {
      std::fprintf(stderr, "zentclog: unknown option %s (see zentclog --help)\n", arg.c_str());
      return 2;
    } else if (!contest) {
      contest = arg;
    } else {
      std::fprintf(stderr, "zentclog: one contest name only (see zentclog --help)\n");
      return 2;
    }
  }

  if (!CheckStationModels(stationConfig, error)) {
    std::fprintf(stderr, "zentclog: %s\n", error.c_str());
    return 2;
  }
  station::Configure(stationConfig);

  // Signal masks first: every thread started later inherits them.
  terminal::BlockResizeSignal();
  platform::InstallSignalHandling();
  platform::StartMachine(config);
  terminal::Console console;
  if (!console.Start(STDIN_FILENO, STDOUT_FILENO, error)) {
    platform::StopMachine();
    platform::StopSignalHandling();
    std::fprintf(stderr, "zentclog: %s\n", error.c_str());
    return 1;
  }
  int bodyCode = 0;
  int code = platform::RunProgram([&] {
    if (keyTest) {
      bodyCode = terminal::RunKeyTest();
    } else {
      core::StartUp(contest);
    }
  });
  console.Stop();
  platform::StopMachine();
  platform::StopSignalHandling();
  return code != 0 ? code : bodyCode;
}
