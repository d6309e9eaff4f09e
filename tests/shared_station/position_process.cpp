/*
 * Runs a position driver as a child process and talks to it over two pipes, one command line out
 * and one answer line back. Launch forks it and WaitReady takes its "ready" line, which has to be
 * read before the first Ask or it would pass for that command's answer. Ask is Send plus ReadLine,
 * and the typing, waiting and quitting calls build on it. A positive pid_ marks a child not yet
 * reaped; reaping it also closes both pipes, so the object can be launched again.
 */
#include "shared_station/position_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace shared_station::testing {
namespace {

// Longer than the driver's own waits of 30 and 60 seconds, so a wait that fails there still brings
// its answer back.
constexpr int AnswerTimeoutMilliseconds = 120000;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

PositionProcess::PositionProcess(std::string directory, std::string brokerAddress, std::string position,
                                 std::vector<std::string> extra)
    : directory_(std::move(directory)),
      address_(std::move(brokerAddress)),
      position_(std::move(position)),
      extra_(std::move(extra)) {}

PositionProcess::~PositionProcess() { Kill(); }

bool PositionProcess::Start() { return Launch() && WaitReady(); }

bool PositionProcess::Launch() {
  if (Running()) return true;
  int in[2], out[2];
  // Close-on-exec keeps these ends out of positions launched later; a stray copy of a write end
  // would hide the end of the pipe.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return false;
  // The environment may name another build's driver (a benchmark of two versions).
  const char* other = std::getenv("ZENTCLOG_POSITION_DRIVER");
  std::vector<std::string> args = {other != nullptr && *other != '\0' ? other : ZENTCLOG_POSITION_DRIVER, "--dir=" + directory_, "--net=" + address_,
                                   "--position=" + position_};
  args.insert(args.end(), extra_.begin(), extra_.end());
  args.push_back("TEST");
  // The pointers lead into the strings of args, which must not change from here until execv.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // The copies made by dup2 lack the close-on-exec flag, so they survive execv as standard input
    // and output.
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // While the parent held the child's write end, a read would not see the end of the pipe after
  // the child died.
  close(in[0]);
  close(out[1]);
  pid_ = pid;
  toChild_ = in[1];
  fromChild_ = out[0];
  buffer_.clear();
  return true;
}

bool PositionProcess::WaitReady() { return Running() && ReadLine() == "ready"; }

std::string PositionProcess::ReadLine() {
  for (;;) {
    std::size_t end = buffer_.find('\n');
    // A chunk may hold several lines: of "a\nb\n" this returns "a" and keeps "b\n" for the next
    // call.
    if (end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    pollfd waiting{fromChild_, POLLIN, 0};
    if (poll(&waiting, 1, AnswerTimeoutMilliseconds) <= 0) return {};
    char chunk[4096];
    ssize_t got = read(fromChild_, chunk, sizeof chunk);
    if (got <= 0) return {};
    buffer_.append(chunk, static_cast<std::size_t>(got));
  }
}

bool PositionProcess::Send(const std::string& command) {
  if (!Running()) return false;
  std::string line = command + "\n";
  return write(toChild_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

std::string PositionProcess::Ask(const std::string& command) { return Send(command) ? ReadLine() : std::string(); }

std::vector<std::string> PositionProcess::Screen() {
  std::vector<std::string> rows;
  rows.push_back(Ask("screen"));
  // An empty answer stops the loop too, as a process that went away gives nothing else.
  for (std::string line = ReadLine(); !line.empty() && line != "."; line = ReadLine()) rows.push_back(line);
  return rows;
}

void PositionProcess::Keys(const std::string& keys) {
  std::istringstream names(keys);
  for (std::string name; names >> name;) Ask("key " + name);
  Ask("idle");
}

void PositionProcess::Type(const std::string& text) {
  Ask("type " + text);
  Ask("idle");
}

void PositionProcess::LogContact(const std::string& call, const std::string& serial, const std::string& locator) {
  Ask("type " + call);
  Ask("key enter 3");
  Ask("type " + serial);
  Ask("key enter");
  Ask("type " + locator);
  Ask("key enter");
  Ask("idle");
}

std::string PositionProcess::WaitCells(int column, int row, const std::string& expected) {
  // The text goes last because the driver takes the rest of the line, spaces included, and
  // compares as many cells as it has characters.
  return Ask("waitcells " + std::to_string(column) + " " + std::to_string(row) + " " + expected);
}

std::string PositionProcess::WaitStation(int contacts) { return Ask("waitstation " + std::to_string(contacts)); }

bool PositionProcess::Quit() {
  // With another exit code the child stays recorded, and Kill reaps it later.
  bool ended = Ask("quit").starts_with("ended 0");
  if (ended) {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    close(toChild_);
    close(fromChild_);
  }
  return ended;
}

int PositionProcess::QuitAnyway() {
  std::string answer = Ask("quit anyway");
  if (!answer.starts_with("ended ")) return -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  close(toChild_);
  close(fromChild_);
  // "ended " is six characters, so "ended 3" gives 3.
  return std::stoi(answer.substr(6));
}

bool PositionProcess::Alive() {
  if (pid_ <= 0) return false;
  int status = 0;
  // Zero means still running; otherwise the child is forgotten, so that Kill cannot signal a
  // reused process number.
  if (waitpid(pid_, &status, WNOHANG) == 0) return true;
  pid_ = -1;
  close(toChild_);
  close(fromChild_);
  return false;
}

void PositionProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  close(toChild_);
  close(fromChild_);
}

StationDirectories::~StationDirectories() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  for (const std::string& directory : made_) std::filesystem::remove_all(directory, ignored);
}

std::string StationDirectories::Make(int band) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-position-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so the pattern has to be a writable string.
  std::string directory = mkdtemp(pattern.data());
  made_.push_back(directory);
  WriteFile(directory + "/TEST.PAR", "SM5ABC\r\nJO89XI\r\nSM5ABC SM5XYZ\r\nHOME 1\r\nHILL 2\r\nMULTI-OP\r\n1020\r\n0\r\nAU\r\n" +
                                         std::to_string(band) + "\r\nTEST CONTEST\r\n");
  WriteFile(directory + "/DEFAULT.SET",
            "22\r\n0\r\n1\r\nTRUE\r\nTRUE\r\n500\r\nFALSE\r\n 1.0000000000E+00\r\n600\r\nFALSE\r\n0\r\n"
            "CQ TEST %5 %5\r\n%2%3\r\nTU %5\r\n%5\r\n\r\n%4\r\nQRZ? %5\r\nCL?\r\nSRI QSO B4\r\n%1 %2%3 %4\r\n");
  return directory;
}

}  // namespace shared_station::testing
