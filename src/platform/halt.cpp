#include "platform/halt.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "platform/keyboard.h"
#include "platform/notices.h"
#include "platform/privileges.h"
#include "platform/thread_name.h"

namespace platform {
namespace {

std::mutex haltMutex;
std::vector<std::function<void()>> exitProcs;
bool exitProcsRan = false;
std::function<void()> orderlyShutdown;
std::function<std::string()> runErrorSave;
std::string runErrorReport;

std::array<std::atomic<EmergencyProc>, 8> emergencyProcs{};
std::atomic<int> emergencyCount{0};
std::atomic<bool> emergencyRan{false};

// The thread RunProgram runs the program on (none: no program runs).
std::atomic<std::thread::id> foregroundThread{};

std::thread signalThread;
std::atomic<bool> signalThreadStop{false};
constexpr int StopSignal = SIGUSR1;
constexpr int TerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// A termination that the foreground has not finished in this time ends the
// program the hard way, with the lines dropped.
constexpr auto ShutdownGrace = std::chrono::seconds(10);

void CrashHandler(int signalNumber) {
  RunEmergencyProcs();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void SignalLoop(sigset_t waitSet) {
  NameThisThread("signals");
  DropRealTimeCapability();
  int terminations = 0;
  auto firstRequest = std::chrono::steady_clock::time_point{};
  while (!signalThreadStop.load()) {
    timespec poll{1, 0};
    int got = sigtimedwait(&waitSet, nullptr, terminations > 0 ? &poll : nullptr);
    if (signalThreadStop.load()) break;
    if (got == StopSignal) continue;
    if (got > 0) {
      if (++terminations == 1) {
        firstRequest = std::chrono::steady_clock::now();
        RequestTermination();
        continue;
      }
    }
    bool tooLong = terminations > 0 && std::chrono::steady_clock::now() - firstRequest > ShutdownGrace;
    if (terminations > 1 || tooLong) {
      RunEmergencyProcs();
      _exit(128 + SIGTERM);
    }
  }
}

}  // namespace

void Halt(int exitCode) { throw ProgramHalt{exitCode}; }

std::string_view RunErrorName(int code) {
  switch (code) {
    case FileNotFound: return "file not found";
    case PathNotFound: return "path not found";
    case TooManyOpenFiles: return "too many open files";
    case AccessDenied: return "file access denied";
    case DiskReadError: return "disk read error";
    case DiskWriteError: return "disk write error";
    case FileNotAssigned: return "file not assigned";
    case FileNotOpen: return "file not open";
    case FileNotOpenForInput: return "file not open for input";
    case FileNotOpenForOutput: return "file not open for output";
    case InvalidNumericFormat: return "invalid numeric format";
    case HeapOverflow: return "heap overflow";
    default: return "run-time error";
  }
}

int RunErrorForErrno(int errnoValue, bool writing) {
  switch (errnoValue) {
    case ENOENT: return FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return PathNotFound;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return AccessDenied;
    default: return writing ? DiskWriteError : DiskReadError;
  }
}

void RunError(int code, std::string_view fileName, std::string_view reason) {
  RunTimeError error;
  error.exitCode = code;
  error.file = fileName;
  error.reason = reason;
  error.report = "Runtime error " + std::to_string(code) + " (" + std::string(RunErrorName(code)) + ")";
  if (!fileName.empty()) error.report += " on " + error.file;
  if (!reason.empty()) error.report += ": " + error.reason;
  {
    std::lock_guard lock(haltMutex);
    runErrorReport = error.report;
  }
  throw error;
}

std::string FileFailure::Text() const {
  std::string text = file.empty() ? std::string() : file + ": ";
  return text + (reason.empty() ? std::string(RunErrorName(code)) : reason);
}

void RunError(const FileFailure& failure) { RunError(failure.code, failure.file, failure.reason); }

void SetRunErrorSave(std::function<std::string()> save) {
  std::lock_guard lock(haltMutex);
  runErrorSave = std::move(save);
}

void AddExitProc(std::function<void()> procedure) {
  std::lock_guard lock(haltMutex);
  exitProcs.push_back(std::move(procedure));
}

void RunExitProcs() {
  std::vector<std::function<void()>> procs;
  {
    std::lock_guard lock(haltMutex);
    if (exitProcsRan) return;
    exitProcsRan = true;
    procs.swap(exitProcs);
  }
  for (auto it = procs.rbegin(); it != procs.rend(); ++it) {
    try {
      (*it)();
    } catch (...) {
      // An exit procedure that fails must not keep the others from running.
    }
  }
}

namespace {

// After a run-time error: what the contest had in memory goes to its files
// first (the keying lines are down by then), and the report says so.
void RunTheRunErrorSave() {
  std::function<std::string()> save;
  {
    std::lock_guard lock(haltMutex);
    save = runErrorSave;
  }
  if (!save) return;
  std::string said;
  try {
    said = save();
  } catch (...) {
    said = "The contest could not be saved.";
  }
  if (said.empty()) return;
  std::lock_guard lock(haltMutex);
  runErrorReport += "\n" + said;
}

}  // namespace

int RunProgram(const std::function<void()>& body) {
  std::thread::id outer = foregroundThread.exchange(std::this_thread::get_id());
  struct Restore {
    std::thread::id id;
    ~Restore() { foregroundThread = id; }
  } restore{outer};
  int code = 0;
  bool runTimeError = true;
  try {
    body();
    runTimeError = false;
  } catch (const RunTimeError& error) {
    std::lock_guard lock(haltMutex);
    runErrorReport = error.report;
    code = error.exitCode;
  } catch (const ProgramHalt& halt) {
    code = halt.exitCode;
    runTimeError = false;
  } catch (const std::bad_alloc&) {
    std::lock_guard lock(haltMutex);
    runErrorReport = "Runtime error 203 (heap overflow): out of memory";
    code = HeapOverflow;
  } catch (const std::exception& error) {
    std::lock_guard lock(haltMutex);
    runErrorReport = std::string("Runtime error 217 (unexpected failure): ") + error.what();
    code = 217;
  }
  RunExitProcs();
  if (runTimeError) RunTheRunErrorSave();
  std::string report = LastRunErrorReport();
  for (const auto& notice : TakeNotices()) std::fprintf(stderr, "zentclog: %s\n", notice.c_str());
  if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
  return code;
}

bool OnForegroundThread() {
  std::thread::id foreground = foregroundThread.load();
  return foreground == std::thread::id() || foreground == std::this_thread::get_id();
}

std::string LastRunErrorReport() {
  std::lock_guard lock(haltMutex);
  return runErrorReport;
}

void RestoreRunErrorReport(std::string report) {
  std::lock_guard lock(haltMutex);
  runErrorReport = std::move(report);
}

void SetOrderlyShutdown(std::function<void()> shutDown) {
  std::lock_guard lock(haltMutex);
  orderlyShutdown = std::move(shutDown);
}

void RunOrderlyShutdown() {
  std::function<void()> shutDown;
  {
    std::lock_guard lock(haltMutex);
    shutDown = orderlyShutdown;
  }
  if (shutDown) shutDown();
  Halt(0);
}

void AddEmergencyProc(EmergencyProc procedure) {
  for (int i = 0; i < emergencyCount.load(); ++i) {
    if (emergencyProcs[i].load() == procedure) return;
  }
  int slot = emergencyCount.fetch_add(1);
  if (slot < static_cast<int>(emergencyProcs.size())) {
    emergencyProcs[slot].store(procedure);
  } else {
    emergencyCount.fetch_sub(1);
  }
}

void RunEmergencyProcs() {
  if (emergencyRan.exchange(true)) return;
  for (int i = emergencyCount.load() - 1; i >= 0; --i) {
    if (EmergencyProc procedure = emergencyProcs[i].load()) procedure();
  }
}

void InstallSignalHandling() {
  sigset_t waitSet;
  sigemptyset(&waitSet);
  for (int s : TerminationSignals) sigaddset(&waitSet, s);
  sigaddset(&waitSet, StopSignal);
  pthread_sigmask(SIG_BLOCK, &waitSet, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // A write past the file size limit fails with EFBIG, which the program
  // reports and survives, instead of ending it.
  signal(SIGXFSZ, SIG_IGN);

  struct sigaction crash {};
  crash.sa_handler = CrashHandler;
  crash.sa_flags = SA_NODEFER | SA_RESETHAND;
  sigemptyset(&crash.sa_mask);
  for (int s : CrashSignals) sigaction(s, &crash, nullptr);

  signalThreadStop = false;
  signalThread = std::thread(SignalLoop, waitSet);
}

void StopSignalHandling() {
  if (!signalThread.joinable()) return;
  signalThreadStop = true;
  pthread_kill(signalThread.native_handle(), StopSignal);
  signalThread.join();
}

void ResetHalt() {
  std::lock_guard lock(haltMutex);
  exitProcs.clear();
  exitProcsRan = false;
  orderlyShutdown = nullptr;
  runErrorSave = nullptr;
  runErrorReport.clear();
  emergencyCount = 0;
  emergencyRan = false;
}

}  // namespace platform
