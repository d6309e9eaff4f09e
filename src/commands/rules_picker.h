#pragma once
// The picker of the rules files of the contest directory: one row each,
// its name and its title (or why it is refused), the bar on the rules the
// contest scores by.
#include <optional>
#include <string>

namespace commands {

// The name chosen (Enter), or nothing (Esc, or no rules file here). At
// most 16 files are listed, the first in name order; others are chosen by
// name (RULESNAME).
std::optional<std::string> PickRules();

}  // namespace commands
