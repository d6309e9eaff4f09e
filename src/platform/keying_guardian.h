#pragma once
// The keying guardian: a small process of its own that drops the key and
// PTT lines when the logger dies, however it dies. A crash handler cannot
// run after SIGKILL, nor after a crash that wrecked the process; the
// kernel, though, closes every descriptor of a process that ends, and so
// the guardian's end of a socket pair reads as closed the moment the
// logger is gone.
//
// The guardian is forked before any thread of the logger starts (fork in
// a process with threads may leave locks held for ever in the child), and
// before any line is opened. From then on it holds nothing but its end of
// the socket. Each keying device the logger opens is handed to it there
// (SCM_RIGHTS): the same open file, so for a serial port the same lines
// without a second open (an open raises DTR and RTS), and for a parallel
// port the same ppdev claim (which is bound to the open file, not to the
// process: a second open would have to claim the port, which the logger's
// exclusive claim refuses). The guardian sleeps in recvmsg, costs no
// wake-up while the logger lives, and does nothing but this. When the
// socket closes it releases every line it holds through its own
// descriptors (serial: DTR and RTS down; parallel: SELECT IN and AUTO FEED
// set, STROBE idle; a trace: one line "... guardian" with the lines
// released) and exits. It runs with no capability at all, in a session of
// its own (so a hang-up or a signal to the logger's process group leaves
// it be), and ignores the termination signals: it ends when the logger
// has ended.
//
// Devices the logger closes itself (at the end, or when one fails) are
// taken back from the guardian first, so after an orderly end it releases
// nothing. What even the guardian cannot outlive (a SIGKILL of both, as a
// whole control group) is covered for serial ports by HUPCL: the kernel
// drops DTR and RTS when the last descriptor closes.
#include <cstdint>
#include <string>

namespace platform {

// How the guardian releases a line through the descriptor it holds.
enum class GuardedKind : int32_t { Serial = 1, Parallel = 2, Trace = 3 };

struct GuardedLine {
  int fd = -1;  // -1: nothing to hand over
  GuardedKind kind = GuardedKind::Serial;
  uint16_t keyingRegister = 0;  // a trace: the register its lines name
  uint8_t releasedValue = 0;    // a trace: the register with the lines released
};

// Forks the guardian. Call it before any thread starts. False with the
// reason when there is none (the lines are then released only while the
// logger can still run).
bool StartKeyingGuardian(std::string& whyNot);
bool KeyingGuardianRunning();
// The guardian's process id, or 0 (tests).
int KeyingGuardianProcess();

// The device of a port slot (0..6) was opened: the guardian holds it from
// now on. One it held for that slot before is let go.
void GuardLine(int slot, const GuardedLine& line);
// The logger closes or gives up the device of that slot: the guardian lets
// go of it and will not release it.
void UnguardLine(int slot);

}  // namespace platform
