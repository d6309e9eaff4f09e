#pragma once
// The reference files the program brings along (the country tables), kept
// in its share folder and copied into a contest directory that lacks them.
#include <string>

namespace platform {

// The share folder: share/zentclog beside the executable (a build tree),
// ../share/zentclog above it (installed under any prefix), or the data
// folder the build was configured to install into. Empty when none exists.
std::string FindReferenceDirectory();

// Copies each file of the folder that the working directory lacks (whatever
// the case of its name there) and says so in one notice; a file that cannot
// be copied is named in one more.
void CopyMissingReferenceFiles(const std::string& folder);

// The share folder the machine was started with (MachineConfig); empty
// when none. Further data of the share folder (the map's outlines) is read
// from there.
const std::string& ReferenceDirectory();
void SetReferenceDirectory(std::string folder);

}  // namespace platform
