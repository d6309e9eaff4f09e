#pragma once
// The typed commands: words typed into the call field instead of a call.
// Each command is one entry of the table, in the order in which the text is
// compared with them; its Run gets the whole call field text.
#include <span>
#include <string_view>

namespace commands {

enum class Match {
  Exact,   // the whole text is the word
  Prefix,  // the text begins with the word; the rest is the parameter
};

struct Command {
  std::string_view Name;
  Match match;
  void (*Run)(std::string_view text);
};

std::span<const Command> CommandTable();

// True when the text is empty or matches a command word.
bool IsCommand(std::string_view text);
// Runs every command that matches the text; true when the text was empty
// or a command (the caller then clears the call field).
bool RunCommand(std::string_view text);

}  // namespace commands
