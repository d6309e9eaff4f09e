#pragma once
// The built-in help: one full-screen window over the page of the typed
// commands and the page of the keys, scrolled with the cursor keys and
// PgUp / PgDn, closed with Esc.
#include <cstdint>
#include <span>
#include <string_view>

namespace screen {

// The 63 lines of the help text (code page 437), line 1 first.
std::span<const std::string_view> HelpText();
// Headings start with a blank and are light cyan; every other line is yellow.
uint8_t HelpLineColour(std::string_view line);

// Lines the window shows at once, and the furthest the view scrolls down.
inline constexpr int HelpViewRows = 23;
inline constexpr int HelpLastTop = 41;

// Shows the help window from the top of the text until Esc is pressed; the
// screen is as it was before when it returns. The caller keeps the timer's
// TX/RX letter off the screen meanwhile.
void ShowHelp();

}  // namespace screen
