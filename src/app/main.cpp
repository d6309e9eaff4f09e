// zentclog: the command line, the machine, the terminal, then the program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/contest_rules.h"
#include "app/startup.h"
#include "chat/chat_options.h"
#include "cluster/cluster_options.h"
#include "history/band_names.h"
#include "history/import.h"
#include "logbook/program_version.h"
#include "net_windows/net_start.h"
#include "platform/dos_files.h"
#include "platform/halt.h"
#include "platform/keying_guardian.h"
#include "platform/machine.h"
#include "platform/notices.h"
#include "platform/reference_files.h"
#include "platform/report_lines.h"
#include "platform/sockets.h"
#include "radio/device_check.h"
#include "radio/hamlib_library.h"
#include "radio/radio.h"
#include "radio_data/radio_options.h"
#include "rules/rules_file.h"
#include "shared_station/station_options.h"
#include "terminal/console.h"
#include "terminal/key_test.h"
#include "web/web_options.h"

namespace {

// Exit statuses: 0 done; 1 something was not saved, imported or written;
// a run-time error ends with its own number (2..5, 100..106, 203, 217);
// a wrong command line with 64 (EX_USAGE of sysexits.h); the terminal or the
// --web port that cannot be used with 69 (EX_UNAVAILABLE); 143 a forced end.
constexpr int UsageError = 64;
constexpr int Unavailable = 69;

// Every line fits 80 columns: an option too long for its column has its
// text on the lines below.
void PrintHelp() {
  // The six help texts fill the %s places by position, so a group moved in the text needs its
  // argument moved too; chat and cluster share one heading.
  std::printf(
      "Usage: zentclog [OPTIONS] [CONTEST]\n"
      "       zentclog --keytest [OPTIONS]\n"
      "       zentclog --import [--import-bands=LIST] [--dir=DIRECTORY] FILE...\n"
      "       zentclog --export-history FILE [--dir=DIRECTORY]\n"
      "\n"
      "  --keytest              show each key as the logger reads it (Esc twice ends)\n"
      "  --import FILE...       merge the calls and locators of earlier logs into\n"
      "                         CALL_LOC.DAT: EDI (REG1TEST), ADIF (.adi, .adx),\n"
      "                         call-history files (!!Order!!,Call,...) and\n"
      "                         contests of this logger (NAME.PAR)\n"
      "  --import-bands=LIST    with --import: only contacts on these bands (144,432)\n"
      "  --export-history FILE  write CALL_LOC.DAT as a call-history file\n"
      "  --rules=NAME           score the contest by the rules file NAME.RUL of its\n"
      "                         directory (IARU_R1, ARRL_JUN, ...), kept for later\n"
      "  -h, --help             this text\n"
      "  --version              the version and the licence of this program\n"
      "%s"
      "\n"
      "The rig and the antenna rotator:\n"
      "%s"
      "\n"
      "A station of several positions:\n"
      "%s"
      "\n"
      "The station page for a browser (map, rates, score):\n"
      "%s"
      "\n"
      "The VHF chat and the DX cluster:\n"
      "%s%s"
      "\n"
      "Exit status: 0 done; 1 not all was saved, imported or written; 2-5, 100-106,\n"
      "203, 217 a run-time error (its number); 64 a wrong command line; 69 no usable\n"
      "terminal or --web port; 143 ended at once by a second signal (man zentclog).\n",
      platform::MachineOptionsHelp().c_str(), radio::RadioOptionsHelp().c_str(),
      shared_station::StationOptionsHelp().c_str(), web::WebOptionsHelp().c_str(), chat::ChatOptionsHelp().c_str(),
      cluster::ClusterOptionsHelp().c_str());
}

void PrintVersion() {
  std::printf(
      "zentclog %s\n"
      "Copyright (C) 2026 the zentclog developers\n"
      "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n",
      std::string(core::PackageVersion).c_str());
}

// Returns the exit status 0 itself, so that main can end with the result of the call.
int ListModels(const std::vector<std::string>& lines) {
  for (const auto& line : lines) std::printf("%s\n", line.c_str());
  return 0;
}

// --import and --export-history: no terminal, no timer, no ports; only the
// files of the contest directory.
int RunHistory(const history::ImportOptions* import, const std::optional<std::string>& exportPath,
               const std::string& directory) {
  platform::SetWorkingDirectory(directory);
  auto report = platform::StandardOutputReport();
  // Two results are kept apart: bodyCode is what the import and the export report when they
  // return, code is what RunProgram gives back for the whole run.
  int bodyCode = 0;
  bool imported = false;
  // The import goes before the export, so with both options the history file is written after the
  // merge.
  int code = platform::RunProgram([&] {
    if (import != nullptr) bodyCode = history::RunImport(*import, *report);
    // Reached once RunImport has returned, or when no import was asked for. An error in the export
    // after it finds this true, and the message that the database is unchanged is then not
    // printed.
    imported = true;
    // The higher status wins: an import that gave 1 and an export that gave 0 leave 1.
    if (exportPath) bodyCode = std::max(bodyCode, history::RunExportHistory(*exportPath, *report));
  });
  report.reset();
  // The database is replaced only by its last step, the rename.
  if (code != 0 && import != nullptr && !imported) std::fprintf(stderr, "zentclog: CALL_LOC.DAT is as it was.\n");
  // A run-time error's number goes before bodyCode, which may still be 0 when the work was cut
  // short.
  return code != 0 ? code : bodyCode;
}

}  // namespace

// Works in stages, each of which may end the program: the options, then help, lists or history
// work that need no terminal, then the devices and the web port, and only then the machine and the
// console. A wrong command line therefore ends with 64 before the machine or the terminal is
// touched.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  platform::MachineConfig config;
  std::vector<std::string> machineRest, rest;
  std::string error;
  radio::RadioConfig stationConfig;
  // Each parser hands what it leaves over to the next, here from args through machineRest to rest,
  // and below on to others. The || stops at the first failure, so error is the text of the parser
  // that failed.
  if (!platform::ParseMachineOptions(args, config, machineRest, error) ||
      !radio::ParseRadioOptions(machineRest, stationConfig, rest, error)) {
    std::fprintf(stderr, "zentclog: %s\n", error.c_str());
    return UsageError;
  }
  std::vector<std::string> stationRest, webRest, chatRest, others;
  // These four parsers fill global settings, unlike the machine and radio options, which stay in
  // locals until they are passed on.
  if (!shared_station::ParseStationOptions(rest, shared_station::ConfiguredStation, stationRest, error) ||
      !web::ParseWebOptions(stationRest, web::ConfiguredWeb, webRest, error) ||
      !chat::ParseChatOptions(webRest, chat::ConfiguredChat, chatRest, error) ||
      !cluster::ParseClusterOptions(chatRest, cluster::ConfiguredCluster, others, error)) {
    std::fprintf(stderr, "zentclog: %s\n", error.c_str());
    return UsageError;
  }
  bool keyTest = false;
  bool import = false;
  history::ImportOptions importOptions;
  std::optional<std::string> exportHistory;
  std::optional<std::string> contest;
  std::vector<std::string> positional;
  // Taken from left to right: --help, --version and the lists end the program where they stand, so
  // a wrong argument before them is reported instead and one after them is not looked at. Options
  // of the parsers above have been checked by then.
  for (std::size_t i = 0; i < others.size(); ++i) {
    const std::string& arg = others[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    }
    if (arg == "--version") {
      PrintVersion();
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
      // 15 is the length of "--import-bands=", so only the list itself is parsed; the message
      // below quotes the part returned in wrong.
      if (!history::ParseBandList(arg.substr(15), importOptions.bands, wrong)) {
        std::fprintf(stderr, "zentclog: --import-bands: \"%s\" is no band (50, 144, 432, 1G2, 2G3, 3G4, 5G6, 10G)\n",
                     wrong.c_str());
        return UsageError;
      }
    } else if (arg == "--export-history") {
      if (i + 1 == others.size()) {
        std::fprintf(stderr, "zentclog: --export-history needs the file to write (see zentclog --help)\n");
        return UsageError;
      }
      // Stepping i past the file name keeps the loop from reading it as an argument of its own.
      // The name is taken as it stands, even if it begins with a dash.
      exportHistory = others[++i];
    } else if (arg.rfind("--rules=", 0) == 0) {
      std::string name = arg.substr(8);
      // Capitals come before the check, so iaru_r1 is accepted and kept as IARU_R1. Only a to z
      // change, whatever the locale.
      for (char& c : name) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      if (!rules::IsRulesName(name)) {
        std::fprintf(stderr, "zentclog: --rules: \"%s\" is no rules name (1 to 8 of A-Z, 0-9, _ and -)\n",
                     arg.substr(8).c_str());
        return UsageError;
      }
      // Only the form of the name is checked here. Whether such rules can be used shows in
      // ChooseContestRules, which goes back to the kept ones if not.
      core::RulesFromCommandLine = name;
    } else if (arg.rfind("--export-history=", 0) == 0 && arg.size() > 17) {
      // The option with its = is 17 characters long, so an empty name does not get here and is
      // refused below as an unknown option.
      exportHistory = arg.substr(17);
    } else if (arg.rfind("-", 0) == 0) {
      std::fprintf(stderr, "zentclog: unknown option %s (see zentclog --help)\n", arg.c_str());
      return UsageError;
    } else {
      // What these are is settled after the loop: files to import with --import, otherwise the
      // contest name.
      positional.push_back(arg);
    }
  }
  // Checked after the loop because --import may stand behind --import-bands.
  if (importOptions.bands != history::AllBands && !import) {
    std::fprintf(stderr, "zentclog: --import-bands goes with --import (see zentclog --help)\n");
    return UsageError;
  }
  if (import || exportHistory) {
    if (!import && !positional.empty()) {
      std::fprintf(stderr, "zentclog: --export-history takes one file (see zentclog --help)\n");
      return UsageError;
    }
    if (import && positional.empty()) {
      std::fprintf(stderr, "zentclog: --import needs the files to import (see zentclog --help)\n");
      return UsageError;
    }
    importOptions.files = positional;
    // The null pointer tells RunHistory that only an export is wanted. Radio devices, web port and
    // terminal are left alone on this path.
    return RunHistory(import ? &importOptions : nullptr, exportHistory, config.workingDirectory);
  }
  if (positional.size() > 1) {
    std::fprintf(stderr, "zentclog: one contest name only (see zentclog --help)\n");
    return UsageError;
  }
  if (!positional.empty()) contest = positional.front();

  // The key test passes this check too, so a device that fails it ends that run with 64 as well.
  if (!radio::CheckStationDevices(stationConfig, error)) {
    std::fprintf(stderr, "zentclog: %s\n", error.c_str());
    return UsageError;
  }
  radio::Configure(stationConfig);

  // The page's address is taken before anything starts, so a port in use
  // is said at once.
  web::WebOptions& webOptions = web::ConfiguredWeb;
  if (webOptions.enabled && !keyTest) {
    webOptions.listenFd = platform::ListenTcp(webOptions.address, error);
    if (webOptions.listenFd < 0) {
      std::fprintf(stderr, "zentclog: --web: %s port %d: %s\n", webOptions.address.host.c_str(), webOptions.address.port,
                   error.c_str());
      return Unavailable;
    }
  }

  // Has to come before StartMachine, which gets the folder and the list of searched places through
  // config.
  if (!keyTest) {
    platform::ReferenceFolder reference = platform::FindReferenceDirectory();
    config.referenceDirectory = reference.folder;
    config.referenceSearched = reference.searched;
  }

  // The keying guardian before any thread and any line (keying_guardian.h).
  if (!keyTest && !platform::StartKeyingGuardian(error)) {
    // Not a reason to stop: the logger runs on without the guardian, and the operator is told what
    // that risks.
    platform::PostNotice("No keying guardian (" + error + "): a killed program may leave the transmitter keyed");
  }
  // Signal masks first: every thread started later inherits them.
  terminal::BlockResizeSignal();
  platform::InstallSignalHandling();
  platform::StartMachine(config);
  terminal::Console console;
  if (!console.StartOnStandardStreams(error)) {
    // The console did not start, so only the machine and the signal handling are undone, in the
    // reverse of their starting order, before the error is printed.
    platform::StopMachine();
    platform::StopSignalHandling();
    std::fprintf(stderr, "zentclog: %s\n", error.c_str());
    return Unavailable;
  }
  int bodyCode = 0;
  int code = platform::RunProgram([&] {
    if (keyTest) {
      bodyCode = terminal::RunKeyTest();
    } else {
      core::StartUp(contest);
    }
  });
  // The same reverse order at the normal end: the console goes first, while the machine and the
  // signal handling still run.
  console.Stop();
  platform::StopMachine();
  platform::StopSignalHandling();
  // A number from RunProgram goes first; otherwise the key test's own status counts, which stays 0
  // for the logger.
  int result = code != 0 ? code : bodyCode;
  // A rig or rotator thread still inside a Hamlib call (a device that hangs
  // past the exit's wait), or a chat or cluster thread still in a name
  // lookup, could return into the library while the statics are destroyed:
  // the program ends here without running them. Every file is closed by
  // now; only the standard streams are flushed.
  if (!radio::DeviceThreadsJoined() || !net_windows::NetThreadsJoined()) {
    // _Exit runs no static destructors or atexit handlers and need not flush streams, hence this
    // call first. The exit status is the same as on the normal return.
    std::fflush(nullptr);
    std::_Exit(result);
  }
  return result;
}
