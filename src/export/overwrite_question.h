#pragma once
// The question the exports ask before they replace a file.
#include <span>
#include <string>
#include <string_view>

namespace exports {

// True when there is no file of that name in the working directory or the
// operator answers Y (or y) to "File NAME exist! Overwrite? Y/N"; any other
// key is false, and the keys typed ahead go.
bool ConfirmOverwrite(std::string_view name);
// The same for a set of files: one question that names every file of the
// set that is there (one name: the question above).
bool ConfirmOverwrite(std::span<const std::string> names);

}  // namespace exports
