#include "terminal/tty.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/fd_io.h"
#include "platform/halt.h"

namespace terminal {
namespace {

using platform::WriteAll;  // async-signal-safe, as the crash path needs

// Alternate screen, no autowrap (the last cell must not scroll), Alt sends
// an Esc prefix (xterm), modifyOtherKeys level 1 (Ctrl-Enter gets its own
// sequence), the keypad in application mode (st sends its editing keys as
// ESC [ 2 ~, ESC [ 3 ~ ... only then).
constexpr std::string_view EnterSequence = "\x1b[?1049h\x1b[?7l\x1b[?1036h\x1b[>4;1m\x1b=";
// The kitty protocol query, then primary device attributes as a sentinel:
// a terminal without the protocol answers only the second.
constexpr std::string_view KittyQuery = "\x1b[?u\x1b[c";
// Disambiguate 1 + event types 2 + all keys as escapes 8 + associated text 16.
constexpr std::string_view KittyPush = "\x1b[>27u";
constexpr std::string_view KittyPop = "\x1b[<u";
// CAN ends any sequence a crash cut short; then end a synchronized frame,
// and undo what EnterSequence did.
constexpr std::string_view LeaveStart = "\x18\x1b[?2026l";
constexpr std::string_view LeaveRest =
    "\x1b>\x1b[>4m\x1b[?1036l\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

// Written once by TakeOverTerminal before the console thread starts; read
// by the console thread and the crash path.
int outputFd = -1;
int termiosFd = -1;  // the terminal whose mode was changed, or -1
termios savedMode{};
bool kittyQuerySent = false;
std::atomic<bool> terminalTaken{false};
std::atomic<bool> kittyPushed{false};


void Restore() {
  if (kittyPushed.exchange(false)) {
    WriteAll(outputFd, LeaveStart);
    WriteAll(outputFd, KittyPop);
  } else {
    WriteAll(outputFd, LeaveStart);
  }
  WriteAll(outputFd, LeaveRest);
  // Flush: the terminal's answers nobody read must not reach the shell.
  if (termiosFd >= 0) tcsetattr(termiosFd, TCSAFLUSH, &savedMode);
}

}  // namespace

bool TakeOverTerminal(int inputFd, int outputFdToUse, std::string& reason) {
  if (terminalTaken.load()) {
    reason = "the terminal is already in use";
    return false;
  }
  if (!isatty(outputFdToUse)) {
    reason = "the output is not a terminal: the screen needs one (run it in a terminal window or on a console)";
    return false;
  }
  bool inputIsTerminal = isatty(inputFd) != 0;
  // Raw mode where the keys are typed; with keys from a pipe, still on the
  // output terminal, so that what is typed there does not echo into the screen.
  int modeFd = inputIsTerminal ? inputFd : outputFdToUse;
  termios mode{};
  if (tcgetattr(modeFd, &mode) != 0) {
    reason = std::string("cannot read the terminal mode: ") + std::strerror(errno);
    return false;
  }
  savedMode = mode;
  cfmakeraw(&mode);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  if (tcsetattr(modeFd, TCSANOW, &mode) != 0) {
    reason = std::string("cannot set the terminal to raw mode: ") + std::strerror(errno);
    return false;
  }
  termiosFd = modeFd;
  outputFd = outputFdToUse;
  kittyPushed = false;
  kittyQuerySent = inputIsTerminal;
  terminalTaken = true;
  platform::AddEmergencyProc(&RestoreTerminalEmergency);

  std::string setup(EnterSequence);
  if (kittyQuerySent) setup += KittyQuery;
  WriteAll(outputFd, setup);
  return true;
}

bool KittyQuerySent() { return kittyQuerySent; }

void PushKittyKeyboardFlags() {
  if (!terminalTaken.load() || kittyPushed.load()) return;
  if (WriteAll(outputFd, KittyPush)) kittyPushed = true;
}

void RestoreTerminal() {
  if (!terminalTaken.exchange(false)) return;
  Restore();
  termiosFd = -1;
}

void RestoreTerminalEmergency() {
  if (!terminalTaken.exchange(false)) return;
  Restore();
}

TerminalSize SizeOfTerminal(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

bool WriteToTerminal(std::string_view bytes) {
  if (outputFd < 0) return false;
  return WriteAll(outputFd, bytes);
}

}  // namespace terminal
