#pragma once
// Files named by a path of this computer, for what comes from or goes to
// other programs (the logs to import, the call history written out). The
// contest's own files stay DOS files of the working directory
// (dos_files.h). Failures are no run-time errors here: they come back as
// the system's reason, for the caller to name the file and go on.
#include <string>
#include <string_view>

namespace platform {

// The bytes of the file; false with the reason ("No such file or
// directory", "is a directory", ...).
bool ReadHostFile(const std::string& path, std::string& bytes, std::string& error);

// The last part of the path, the file's own name.
std::string HostFileName(const std::string& path);

// The path of the file called name (whatever its case) in the directory
// that holds path; empty when there is none.
std::string FindBesideHostFile(const std::string& path, std::string_view name);

// Writes the file whole or not at all: a temporary file beside it, synced,
// then renamed over it. False with the reason; the old file is then as it
// was.
bool WriteHostFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace platform
