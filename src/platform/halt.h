#pragma once
// How the program ends. Halt() unwinds to the top of the foreground, where
// RunProgram() runs the exit procedures the subsystems registered (remove
// the timer, key up, PTT off, release the port, restore the terminal), once
// and in the reverse order of registration. A run-time error does the same
// and is then reported as "Runtime error N" with the file and the reason.
//
// Signals: SIGTERM and SIGHUP ask the foreground for the program's orderly
// shut-down (through the key reader); crash signals run the emergency
// routines (async-signal-safe: drop the keying lines, restore the terminal)
// and then let the crash proceed.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The one exception of the program; caught only by RunProgram (and, for
// a run-time error, by TryFileOperation, file_writes.h).
struct ProgramHalt {
  int exitCode;
};
// A run-time error: its number is the exit code.
struct RunTimeError : ProgramHalt {
  std::string file;
  std::string reason;
  std::string report;  // "Runtime error N (name) on FILE: reason"
};

[[noreturn]] void Halt(int exitCode);

// The classic run-time error numbers.
enum RunErrorCode : int {
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  DiskReadError = 100,
  DiskWriteError = 101,
  FileNotAssigned = 102,
  FileNotOpen = 103,
  FileNotOpenForInput = 104,
  FileNotOpenForOutput = 105,
  InvalidNumericFormat = 106,
  HeapOverflow = 203,
};
[[noreturn]] void RunError(int code, std::string_view fileName, std::string_view reason);
// The error number for a failed system call (errno) on a file.
int RunErrorForErrno(int errnoValue, bool writing);
std::string_view RunErrorName(int code);

// A file operation that failed: the run-time error it raised, given back
// by TryFileOperation (file_writes.h) instead of ending the program.
struct FileFailure {
  int code = 0;
  std::string file;
  std::string reason;
  // "TEST.144: No space left on device" (the error's name when the system
  // gave no reason).
  std::string Text() const;
};
// Ends the program with that failure as its run-time error: only before the
// contest runs (a new contest's files that cannot be written).
[[noreturn]] void RunError(const FileFailure& failure);

// What a run-time error that ends a running contest saves first: the
// routine saves what it can and says what it saved (and what not); the
// text follows the error report. Set once the contest runs.
void SetRunErrorSave(std::function<std::string()> save);

void AddExitProc(std::function<void()> procedure);
// Runs the exit procedures now (once; later calls do nothing).
void RunExitProcs();

// Runs the program body on this thread: catches the halt, runs the exit
// procedures, then (after a run-time error) the run-error save, writes the
// run-time error report to standard error and gives the exit code. Any
// other escaping exception counts as a run-time error.
int RunProgram(const std::function<void()>& body);
// The report of the last run-time error ("Runtime error 101 ..."), or empty.
std::string LastRunErrorReport();
// Puts back the report as it was before a run-time error that did not end
// the program (TryFileOperation).
void RestoreRunErrorReport(std::string report);
// Whether the calling thread may act as the foreground: the thread that
// RunProgram runs the program on, while it runs; any thread while no
// program runs (a test calling the toolkit's routines itself).
bool OnForegroundThread();

// The orderly shut-down that a termination signal asks for; it runs on the
// foreground at its next key read. Without one, the program halts with 0.
void SetOrderlyShutdown(std::function<void()> shutDown);
void RunOrderlyShutdown();

// Async-signal-safe routines for the crash path (at most 8; one registered
// twice runs once).
using EmergencyProc = void (*)();
void AddEmergencyProc(EmergencyProc procedure);
void RunEmergencyProcs();

// Blocks the termination signals in the calling thread (call before any
// thread starts, so every thread inherits it) and starts the thread that
// waits for them; installs the crash handlers.
void InstallSignalHandling();
void StopSignalHandling();

// Forgets exit procedures, the shut-down, the run-error save and the error
// report (tests).
void ResetHalt();

}  // namespace platform
