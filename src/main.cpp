// zentclog: the command line, the machine, the terminal, then the program.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <optional>

#include "core/data/program_version.h"
#include "core/startup.h"
#include "platform/halt.h"
#include "platform/machine.h"
#include "platform/reference_files.h"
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
      "  --version                       the version of this program\n"
      "%s",
      platform::MachineOptionsHelp().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  platform::MachineConfig config;
  std::vector<std::string> rest;
  std::string error;
  if (!platform::ParseMachineOptions(args, config, rest, error)) {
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
    if (arg == "--version") {
      std::printf("zentclog %s\n", std::string(core::PackageVersion).c_str());
      return 0;
    }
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

  if (!keyTest) config.referenceDirectory = platform::FindReferenceDirectory();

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
