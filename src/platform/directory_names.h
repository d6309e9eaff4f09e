#pragma once
// The names in a directory, and the one name found whatever its case: the
// single case-blind file lookup of the platform (the DOS files of the
// working directory and the files beside a host file both use it).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every entry of the directory ("." and ".." too); empty when it cannot be read.
std::vector<std::string> DirectoryNames(int directoryFd);

enum class EntryKind { Any, RegularFile };

// The name on disk of the entry called name when the case of ASCII letters
// is not looked at (the first one the directory lists); with RegularFile
// only a plain file (or a link to one) counts. Nothing when there is none.
std::optional<std::string> FindNameIgnoringCase(int directoryFd, std::string_view name, EntryKind kind);

// The same name when the case of ASCII letters is not looked at.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
