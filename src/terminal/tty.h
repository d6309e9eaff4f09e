#pragma once
// The terminal the program runs in: raw mode (so Ctrl-S, Ctrl-Q and Ctrl-C
// reach the program as keys), the alternate screen, the keyboard modes that
// make keys unambiguous (xterm's modifyOtherKeys, Alt as an Esc prefix,
// the kitty protocol when the terminal answers its query), and the way back
// on every exit: in order from the exit procedures, and async-signal-safe
// from the crash path. There is one terminal per process.
#include <string>
#include <string_view>

namespace terminal {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// Takes over the terminal on outputFd (and inputFd, when that is a
// terminal too). False with the reason when outputFd is not a terminal.
bool TakeOverTerminal(int inputFd, int outputFd, std::string& reason);
// Whether the kitty query was sent (only when input comes from the terminal).
bool KittyQuerySent();
// The terminal answered the kitty query: ask for every key as an escape
// with its text, press and release events and the lock state.
void PushKittyKeyboardFlags();
// Puts the terminal back as it was; does nothing when already done.
void RestoreTerminal();
// The same for a crash: only tcsetattr and write.
void RestoreTerminalEmergency();

// The size of the terminal on fd; zero columns and rows when unknown.
TerminalSize SizeOfTerminal(int fd);
// Writes all bytes to the terminal; false when it cannot be written.
bool WriteToTerminal(std::string_view bytes);

}  // namespace terminal
