#pragma once
// The built zentclog in a pseudo-terminal of 80 x 25, what it writes read
// into a terminal screen model: for the benchmarks that time what a
// terminal shows. ZENTCLOG_BINARY names the program.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_screen_model.h"

namespace bench {

class PtyProgram {
 public:
  // zentclog with the arguments; the endings are written in turn when it
  // goes (then it is killed if it has not ended).
  PtyProgram(std::vector<std::string> arguments, std::vector<std::string> endings) : endings_(std::move(endings)) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) Exec(arguments);
  }
  ~PtyProgram() {
    if (pid_ > 0) {
      for (const std::string& ending : endings_) {
        Write(ending);
        for (int i = 0; i < 10; ++i) Pump(20);
      }
      for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) Pump(20);
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool Started() const { return pid_ > 0 && master_ >= 0; }
  pid_t Pid() const { return pid_; }
  void Write(const std::string& bytes) { [[maybe_unused]] auto written = write(master_, bytes.data(), bytes.size()); }

  // Reads what the program wrote within the timeout into the screen model.
  void Pump(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return;
    char buffer[16384];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  }

  // Waits until condition(screen) holds; false after the timeout.
  template <typename Condition>
  bool WaitFor(Condition condition, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition(screen_)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) return false;
      Pump(static_cast<int>(left));
    }
    return true;
  }

  const terminal::TerminalScreenModel& Screen() const { return screen_; }

 private:
  // In the child: never returns.
  [[noreturn]] static void Exec(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"zentclog"};
    for (const std::string& word : arguments) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    execv(ZENTCLOG_BINARY, const_cast<char* const*>(argv.data()));
    _exit(127);
  }

  std::vector<std::string> endings_;
  pid_t pid_ = -1;
  int master_ = -1;
  terminal::TerminalScreenModel screen_;
};

}  // namespace bench
