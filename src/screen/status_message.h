#pragma once
// The one-line status message of the main screen ("Conversion ready -> ...").
#include <string_view>

namespace screen {

// A one-line magenta note from column 14 of the row (at most 35 characters,
// upper-cased); the log window is current again afterwards.
void ShowStatusMessage(int row, std::string_view text);

}  // namespace screen
