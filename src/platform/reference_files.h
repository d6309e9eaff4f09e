#pragma once
// The reference files the program brings along (the country tables), kept
// in its share folder and copied into a contest directory that lacks them.
#include <string>
#include <vector>

namespace platform {

// The share folder: share/zentclog beside the executable (a build tree),
// ../share/zentclog above it (installed under any prefix), or the data
// folder the build was configured to install into. The folder is empty
// when none exists; searched names the places looked at, in that order.
struct ReferenceFolder {
  std::string folder;
  std::vector<std::string> searched;
};
ReferenceFolder FindReferenceDirectory();

// Where the reference files come from (empty: nowhere), and, when there is
// no share folder, where it was looked for. Set when the machine starts.
void UseReferenceFolder(const std::string& folder, const std::vector<std::string>& searched);
// Once a contest has been chosen (nothing is written into the directory
// before): copies in what the working directory lacks. Without a share
// folder, a directory without a country table (EU_CTY.DAT) gets one notice
// naming where the folder was looked for.
void BringInReferenceFiles();

// Copies each file of the folder that the working directory lacks (whatever
// the case of its name there) and says so in one notice; a file that cannot
// be copied is named in one more.
void CopyMissingReferenceFiles(const std::string& folder);

// The share folder the machine was started with (MachineConfig); empty
// when none. Further data of the share folder (the map's outlines) is read
// from there.
const std::string& ReferenceDirectory();

}  // namespace platform
