#pragma once
// The logger from start to quit.
#include <optional>
#include <string>

namespace core {

// Brings the logger up in its fixed order and runs the entry loop; ends only
// through the quit confirmation (or a run-time error, or a termination
// signal, which both end through the exit procedures).
[[noreturn]] void StartUp(const std::optional<std::string>& contestParameter);
// "  Are you sure ?  (Y/N) ": Y, y or Enter shut down; anything else
// returns with the call field's text blanked on screen.
void ConfirmQuit();
// Stops keying, removes the timer, then writes the parameter file, the band
// log and (when changed in mode AU) the database, and ends with exit code 0.
// When a file could not be written, the operator is asked first: only Y
// leaves (with exit code 1); otherwise keying resumes and it returns.
void ShutDown();
// ShutDown for a termination signal: nobody to ask; what could not be
// saved is told on the terminal and the exit code is 1.
[[noreturn]] void ShutDownWithoutAsking();
// After a run-time error that ends a running contest: saves what a quit
// saves, and the notebook, and says what it saved and what not.
std::string SaveBeforeRunError();

}  // namespace core
