#pragma once
// Where the commands show what they did: one value in the status panel, or
// a short message on the bottom line. Afterwards the log window is current
// again, on green.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/file_writes.h"

namespace commands {

// Writes text at (column, row) of the status panel.
void ShowPanelValue(int column, int row, std::string_view text);
// Clears a window on row 25 from column 3 to lastColumn, brown with white
// text, and writes text there. It stays until something else is written.
void ShowBottomLineMessage(int lastColumn, std::string_view text);

// Runs a command's file work; when it fails, the operator is told what
// was not done, which file and why, and the log window is current again.
// True when it was done.
bool RunFileWork(std::string_view whatNotDone, const std::function<void(platform::FileWrites&)>& work);

// The parameter of a command: characters from position first (from 1),
// at most count of them.
std::string_view Parameter(std::string_view text, std::size_t first, std::size_t count);
// A decimal number of digits only (no blanks, no sign); empty for an empty
// text, a character that is not a digit, or a value above max.
std::optional<long> DecimalNumber(std::string_view text, long max);

}  // namespace commands
