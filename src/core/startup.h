#pragma once
// The logger from start to quit.
#include <optional>
#include <string>

namespace core {

// Brings the logger up in its fixed order and runs the entry loop; ends only
// through the quit confirmation (or a run-time error, or a termination
// signal, which both end through the exit procedures).
[[noreturn]] void StartUp(const std::optional<std::string>& contestParameter);
[[noreturn]] void EntryLoop();
// "  Are you sure ?  (Y/N) ": Y, y or Enter shut down; anything else
// returns with the call field's text blanked on screen.
void ConfirmQuit();
// Stops keying, removes the timer, then writes the parameter file, the band
// log and (when changed in mode AU) the database, and ends with exit code 0.
[[noreturn]] void ShutDown();

}  // namespace core
