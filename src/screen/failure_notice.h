#pragma once
// What could not be done mid-contest (a file that could not be written or
// read) is told to the operator and the program goes on: the text goes to
// the notice line at the bottom of the screen, with a warning sound.
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_writes.h"

namespace screen {

void AnnounceFailure(std::string text);

// Runs a file operation (platform::TryFileOperation). When it fails,
// announces what + " - " + the file and the system's reason ("ADIF not
// written - TEST.ADI: Permission denied") and gives false.
bool RunFileJob(std::string_view what, const std::function<void(platform::FileWrites&)>& job);

}  // namespace screen
