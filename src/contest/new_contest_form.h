#pragma once
// The new-contest form: shown once at start-up when the contest has no
// parameter file yet. It collects the station data, the category and the
// keying port, installs the default CW messages, makes sure a default setup
// file exists, writes the parameter file and marks the contest as new.
#include <array>
#include <string_view>

#include "platform/file_writes.h"

namespace contest {

// The CW messages a new contest starts with, F1..F10 (index 0 unused). F5
// has none: it is left as it is.
inline constexpr std::array<std::string_view, 11> DefaultCwMessages = {
    "", "CQ TEST %5 %5", "%2%3", "TU %5", "%5", "", "%4", "QRZ? %5", "CL?", "SRI QSO B4", "%1 %2%3 %4",
};
inline constexpr int MessageWithoutDefault = 5;

// Writes DEFAULT.SET from the current settings (it belongs to the setup
// files, above this layer, so start-up hands it in).
using DefaultSetupWriter = void (*)(platform::FileWrites& writes);

// Runs the form. The contest name and the current band must be set: the
// form shows the band log's and the parameter file's names. It returns with
// the parameter file written and core::NewContest set, or ends the program
// with exit code 0 when Esc is pressed in the call field (nothing written).
// It runs before the contest does: a file it cannot write is the run-time
// error that ends the program.
// saveDefaultSetup runs when DEFAULT.SET does not exist yet.
void RunNewContestScreen(DefaultSetupWriter saveDefaultSetup);

}  // namespace contest
