// The command words, in the order the call field text is compared with
// them. No two of them can match the same text.
#include <array>

#include "commands/command.h"
#include "commands/core_commands.h"
#include "commands/keyer_commands.h"
#include "commands/log_commands.h"

namespace commands {
namespace {

constexpr std::array Commands = {
    Command{"QUIT", Match::Exact, RunQuit},
    Command{"AURORA", Match::Exact, RunAurora},
    Command{"ADIF", Match::Exact, RunAdif},
    Command{"CAPSLOCK", Match::Exact, RunCapsLock},
    Command{"CQCQ", Match::Prefix, RunCqcq},
    Command{"DBASE", Match::Prefix, RunDbase},
    Command{"ABBREV", Match::Exact, RunAbbrev},
    Command{"TIME", Match::Exact, RunTime},
    Command{"SOUND", Match::Prefix, RunSound},
    Command{"QRQ", Match::Prefix, RunQrq},
    Command{"COM", Match::Prefix, RunComPort},
    Command{"LPT", Match::Prefix, RunLptPort},
    Command{"HELP", Match::Exact, RunHelp},
    Command{"CHK", Match::Exact, RunChk},
    Command{"PRINTLOG", Match::Exact, RunPrintLog},
    Command{"LOC", Match::Exact, RunLoc},
    Command{"QRB", Match::Exact, RunQrb},
    Command{"MEM", Match::Exact, RunMem},
    Command{"DBLEFT", Match::Exact, RunDbLeft},
    // The logs that contest managers ask for, beside the printable log.
    Command{"EDI", Match::Exact, RunEdi},
    Command{"CABRILLO", Match::Exact, RunCabrillo},
    // The map and the rate graph of each band, for the report and the web.
    Command{"MAP", Match::Exact, RunMap},
    // The rules the contest scores by.
    Command{"RULES", Match::Prefix, RunRules},
};

bool Matches(const Command& command, std::string_view text) {
  if (command.match == Match::Exact) return text == command.Name;
  return text.substr(0, command.Name.size()) == command.Name;
}

}  // namespace

std::span<const Command> CommandTable() { return Commands; }

bool IsCommand(std::string_view text) {
  if (text.empty()) return true;
  for (const Command& command : CommandTable()) {
    if (Matches(command, text)) return true;
  }
  return false;
}

bool RunCommand(std::string_view text) {
  if (text.empty()) return true;
  bool handled = false;
  for (const Command& command : CommandTable()) {
    if (!Matches(command, text)) continue;
    command.Run(text);
    handled = true;
  }
  return handled;
}

}  // namespace commands
