// zentclog: the command line, the machine, the terminal, then the program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "chat/chat_options.h"
#include "cluster/cluster_options.h"
#include "history/band_names.h"
#include "history/import.h"
#include "logbook/program_version.h"
#include "net_windows/net_start.h"
#include "platform/dos_files.h"
#include "platform/halt.h"
#include "platform/machine.h"
#include "platform/reference_files.h"
#include "platform/report_lines.h"
#include "radio/hamlib_library.h"
#include "radio/radio.h"
#include "radio_data/radio_options.h"
#include "shared_station/station_options.h"
#include "terminal/console.h"
#include "terminal/key_test.h"

namespace {

void PrintHelp() {
  std::printf(
      "Usage: zentclog [OPTIONS] [CONTEST]\n"
      "       zentclog --keytest [OPTIONS]\n"
      "       zentclog --import [--import-bands=LIST] [--dir=DIRECTORY] FILE...\n"
      "       zentclog --export-history FILE [--dir=DIRECTORY]\n"
      "\n"
      "  --keytest                       show each key as the logger reads it (Esc twice ends)\n"
      "  --import FILE...                merge the calls and locators of earlier logs into CALL_LOC.DAT:\n"
      "                                  EDI (REG1TEST), ADIF (.adi, .adx), call-history files\n"
      "                                  (!!Order!!,Call,...), contests of this logger (NAME.PAR)\n"
      "  --import-bands=LIST             only contacts on these bands, e.g. 144,432 (with --import)\n"
      "  --export-history FILE           write CALL_LOC.DAT as a call-history file\n"
      "  --help                          this text\n"
      "  --version                       the version of this program\n"
      "%s"
      "\n"
      "The rig and the antenna rotator:\n"
      "%s"
      "\n"
      "A station of several positions:\n"
      "%s"
      "\n"
      "The VHF chat and the DX cluster:\n"
      "%s%s",
      platform::MachineOptionsHelp().c_str(), radio::RadioOptionsHelp().c_str(),
      shared_station::StationOptionsHelp().c_str(), chat::ChatOptionsHelp().c_str(),
      cluster::ClusterOptionsHelp().c_str());
}

int ListModels(const std::vector<std::string>& lines) {
  for (const auto& line : lines) std::printf("%s\n", line.c_str());
  return 0;
}

// A model number Hamlib does not know is a mistake of the command line.
bool CheckStationModels(const radio::RadioConfig& config, std::string& error) {
  if (config.rig && !radio::RigModelKnown(config.rig->model)) {
    error = "--rig: Hamlib has no rig model " + std::to_string(config.rig->model) + " (see --list-rigs)";
    return false;
  }
  if (config.rotator && !radio::RotatorModelKnown(config.rotator->model)) {
    error = "--rot: Hamlib has no rotator model " + std::to_string(config.rotator->model) + " (see --list-rots)";
    return false;
  }
  return true;
}

// --import and --export-history: no terminal, no timer, no ports; only the
// files of the contest directory.
int RunHistory(const history::ImportOptions* import, const std::optional<std::string>& exportPath,
               const std::string& directory) {
  platform::SetWorkingDirectory(directory);
  auto report = platform::StandardOutputReport();
  int bodyCode = 0;
  bool imported = false;
  int code = platform::RunProgram([&] {
    if (import != nullptr) bodyCode = history::RunImport(*import, *report);
    imported = true;
    if (exportPath) bodyCode = std::max(bodyCode, history::RunExportHistory(*exportPath, *report));
  });
  report.reset();
  // The database is replaced only by its last step, the rename.
  if (code != 0 && import != nullptr && !imported) std::fprintf(stderr, "zentclog: CALL_LOC.DAT is as it was.\n");
  return code != 0 ? code : bodyCode;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  platform::MachineConfig config;
  std::vector<std::string> machineRest, rest;
  std::string error;
  radio::RadioConfig stationConfig;
  if (!platform::ParseMachineOptions(args, config, machineRest, error) ||
      !radio::ParseRadioOptions(machineRest, stationConfig, rest, error)) {
    std::fprintf(stderr, "zentclog: %s\n", error.c_str());
    return 2;
  }
  std::vector<std::string> stationRest, chatRest, others;
  if (!shared_station::ParseStationOptions(rest, shared_station::ConfiguredStation, stationRest, error) ||
      !chat::ParseChatOptions(stationRest, chat::ConfiguredChat, chatRest, error) ||
      !cluster::ParseClusterOptions(chatRest, cluster::ConfiguredCluster, others, error)) {
    std::fprintf(stderr, "zentclog: %s\n", error.c_str());
    return 2;
  }
  bool keyTest = false;
  bool import = false;
  history::ImportOptions importOptions;
  std::optional<std::string> exportHistory;
  std::optional<std::string> contest;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < others.size(); ++i) {
    const std::string& arg = others[i];
    if (arg == "--help") {
      PrintHelp();
      return 0;
    }
    if (arg == "--version") {
      std::printf("zentclog %s\n", std::string(core::PackageVersion).c_str());
      return 0;
    }
    if (arg == "--list-rigs") return ListModels(radio::RigModelList());
    if (arg == "--list-rots") return ListModels(radio::RotatorModelList());
    if (arg == "--keytest") {
      keyTest = true;
    } else if (arg == "--import") {
      import = true;
    } else if (arg.rfind("--import-bands=", 0) == 0) {
      std::string wrong;
      if (!history::ParseBandList(arg.substr(15), importOptions.bands, wrong)) {
        std::fprintf(stderr, "zentclog: --import-bands: \"%s\" is no band (50, 144, 432, 1G2, 2G3, 3G4, 5G6, 10G)\n",
                     wrong.c_str());
        return 2;
      }
    } else if (arg == "--export-history") {
      if (i + 1 == others.size()) {
        std::fprintf(stderr, "zentclog: --export-history needs the file to write (see zentclog --help)\n");
        return 2;
      }
      exportHistory = others[++i];
    } else if (arg.rfind("--export-history=", 0) == 0 && arg.size() > 17) {
      exportHistory = arg.substr(17);
    } else if (arg.rfind("-", 0) == 0) {
      std::fprintf(stderr, "zentclog: unknown option %s (see zentclog --help)\n", arg.c_str());
      return 2;
    } else {
      positional.push_back(arg);
    }
  }
  if (importOptions.bands != history::AllBands && !import) {
    std::fprintf(stderr, "zentclog: --import-bands goes with --import (see zentclog --help)\n");
    return 2;
  }
  if (import || exportHistory) {
    if (!import && !positional.empty()) {
      std::fprintf(stderr, "zentclog: --export-history takes one file (see zentclog --help)\n");
      return 2;
    }
    if (import && positional.empty()) {
      std::fprintf(stderr, "zentclog: --import needs the files to import (see zentclog --help)\n");
      return 2;
    }
    importOptions.files = positional;
    return RunHistory(import ? &importOptions : nullptr, exportHistory, config.workingDirectory);
  }
  if (positional.size() > 1) {
    std::fprintf(stderr, "zentclog: one contest name only (see zentclog --help)\n");
    return 2;
  }
  if (!positional.empty()) contest = positional.front();

  if (!CheckStationModels(stationConfig, error)) {
    std::fprintf(stderr, "zentclog: %s\n", error.c_str());
    return 2;
  }
  radio::Configure(stationConfig);

  if (!keyTest) config.referenceDirectory = platform::FindReferenceDirectory();

  // Signal masks first: every thread started later inherits them.
  terminal::BlockResizeSignal();
  platform::InstallSignalHandling();
  platform::StartMachine(config);
  terminal::Console console;
  if (!console.StartOnStandardStreams(error)) {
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
  int result = code != 0 ? code : bodyCode;
  // A rig or rotator thread still inside a Hamlib call (a device that hangs
  // past the exit's wait), or a chat or cluster thread still in a name
  // lookup, could return into the library while the statics are destroyed:
  // the program ends here without running them. Every file is closed by
  // now; only the standard streams are flushed.
  if (!radio::DeviceThreadsJoined() || !net_windows::NetThreadsJoined()) {
    std::fflush(nullptr);
    std::_Exit(result);
  }
  return result;
}
