#pragma once
// DOS names in the working directory. Names are compared without regard to
// case, created in upper case and are never a path: a name with "/" or "\"
// or a control byte is refused as path not found. Every failure is a
// run-time error that names the file and the system's reason. Names are
// code page 437 texts; on disk they are UTF-8.
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

void SetWorkingDirectory(const std::string& path);
const std::string& WorkingDirectory();
// The path of the file a DOS name stands for, as the routines here find it,
// for code that must not end the program: false with the reason.
bool DosFilePath(std::string_view name, std::string& path, std::string& whyNot);

bool FileExists(std::string_view name);
// Free bytes of the working directory's file system.
uint64_t DiskFree();

// For the platform's file routines.
// The working directory, open (or AT_FDCWD).
int WorkingDirectoryFd();
// The name as the file is created and as errors name it.
std::string UpperDosName(std::string_view name);
// A name of the working directory (no path, no control byte, not "." or "..").
bool IsPlainDosName(std::string_view name);
// The name on disk of the file a DOS name stands for: the existing file
// whatever its case, otherwise the name in upper case; a run-time error
// (path not found) for a name that is no file name here.
std::string DiskName(std::string_view dosName);
// The run-time error of a failed system call on the file.
[[noreturn]] void FailOnFile(std::string_view name, bool writing, int error = errno);

}  // namespace platform
