// The built program in a pseudo-terminal, keying COM1 into a trace, killed
// while it keys: with SIGKILL (nothing of it runs any more), by a crash
// signal (its crash handler runs) or ended in order. Whatever the death,
// the trace ends with the key and PTT released, within 50 ms of the
// signal, by the keying guardian, a process of its own that sleeps while
// the program lives and has no capability.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/wait_until.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int64_t ReleaseWithinNs = 50'000'000;
constexpr uint16_t Com1Register = 0x3FC;
constexpr uint8_t KeyBit = 0x01;  // DTR
constexpr uint8_t PttBit = 0x02;  // RTS

int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct TraceLine {
  int64_t ns = 0;
  unsigned keyingRegister = 0;
  unsigned value = 0;
  bool guardian = false;
};

std::vector<TraceLine> ReadTrace(const fs::path& path) {
  std::vector<TraceLine> lines;
  std::istringstream text(ReadFile(path));
  for (std::string line; std::getline(text, line);) {
    std::istringstream words(line);
    TraceLine parsed;
    std::string reg, value, marker;
    if (!(words >> parsed.ns >> reg >> value)) continue;
    words >> marker;
    parsed.keyingRegister = static_cast<unsigned>(std::stoul(reg, nullptr, 16));
    parsed.value = static_cast<unsigned>(std::stoul(value, nullptr, 16));
    parsed.guardian = marker == "guardian";
    lines.push_back(parsed);
  }
  return lines;
}

bool Released(const TraceLine& line) { return (line.value & (KeyBit | PttBit)) == 0; }

// A line of /proc/PID/status ("CapEff:\t0000000000000000" gives the value).
std::string StatusField(int pid, const std::string& field) {
  std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) {
      std::string value = line.substr(field.size() + 1);
      value.erase(0, value.find_first_not_of(" \t"));
      return value;
    }
  }
  return {};
}

// The child of pid that is its keying guardian, or 0.
int GuardianOf(int pid) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    int child = std::stoi(name);
    if (StatusField(child, "PPid") == std::to_string(pid) && StatusField(child, "Name") == "zentclog-guard") {
      return child;
    }
  }
  return 0;
}

// Whether the process holds the file open; nothing when its descriptors
// cannot be seen (another user's process that gave up its capabilities).
std::optional<bool> HoldsFile(int pid, const fs::path& file) {
  std::error_code error;
  fs::directory_iterator descriptors("/proc/" + std::to_string(pid) + "/fd", error);
  if (error) return std::nullopt;
  for (const auto& entry : descriptors) {
    if (fs::read_symlink(entry.path(), error) == file) return true;
  }
  return false;
}

bool ProcessGone(int pid) {
  std::string state = StatusField(pid, "State");
  return state.empty() || state[0] == 'Z';
}

// The program in a pseudo-terminal of 80 x 25 that answers the kitty
// keyboard query (so Caps Lock comes as its key's events), its output read
// all the while.
class Program {
 public:
  explicit Program(const fs::path& directory) : directory_(directory) {}
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
  }

  bool Start() {
    winsize size{25, 80, 0, 0};
    std::string program = ZENTCLOG_PROGRAM;
    std::string com1 = "--com1=trace:" + (directory_ / "KEY.TRC").string();
    std::string dir = "--dir=" + directory_.string();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      setenv("TERM", "xterm-256color", 1);
      execl(program.c_str(), program.c_str(), com1.c_str(), dir.c_str(), "--audio=none", "TEST",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    reader_ = std::thread([this] { Read(); });
    return true;
  }

  void Send(const std::string& bytes) { (void)!write(master_, bytes.data(), bytes.size()); }
  bool Shows(const std::string& text) {
    std::lock_guard lock(mutex_);
    return output_.find(text) != std::string::npos;
  }
  int Pid() const { return pid_; }
  // The exit status (waitpid's), once the program has ended.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  void Read() {
    char chunk[4096];
    bool answered = false;
    for (;;) {
      ssize_t got = read(master_, chunk, sizeof chunk);
      if (got <= 0) return;
      std::lock_guard lock(mutex_);
      output_.append(chunk, static_cast<std::size_t>(got));
      if (!answered && output_.find("\x1b[?u") != std::string::npos) {
        answered = true;
        Send("\x1b[?1u");  // the kitty keyboard protocol, flags 1
      }
    }
  }

  fs::path directory_;
  int pid_ = -1;
  int master_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
};

class ProgramDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zentclog-death-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
    std::ofstream(directory / "TEST.PAR", std::ios::binary)
        << "SM5ABC\r\nJO89XI\r\nSM5ABC\r\nHOME 1\r\nHILL 2\r\nSINGLE-OP\r\n1020\r\n0\r\nAU\r\n2\r\nTEST CONTEST\r\n";
    std::ofstream(directory / "DEFAULT.SET", std::ios::binary)
        << "22\r\n0\r\n1\r\nTRUE\r\nTRUE\r\n500\r\nFALSE\r\n 1.0000000000E+00\r\n600\r\nFALSE\r\n0\r\n"
           "CQ TEST %5 %5\r\n%2%3\r\nTU %5\r\n%5\r\n\r\n%4\r\nQRZ? %5\r\nCL?\r\nSRI QSO B4\r\n%1 %2%3 %4\r\n";
  }
  void TearDown() override { fs::remove_all(directory); }

  fs::path Trace() const { return directory / "KEY.TRC"; }
  bool TraceShows(unsigned bits) {
    for (const TraceLine& line : ReadTrace(Trace())) {
      if ((line.value & bits) == bits) return true;
    }
    return false;
  }
  // The program up to the port selected (lines down; keys typed from now on
  // reach the entry line), and its guardian found.
  void StartProgram(Program& program) {
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(harness::WaitUntil([&] { return !ReadTrace(Trace()).empty(); }, 30s)) << "COM1 never opened";
    ASSERT_TRUE(harness::WaitUntil([&] { return (guardian = GuardianOf(program.Pid())) != 0; }, 10s))
        << "no keying guardian";
  }
  // CW: F1 sends the CQ; until the key is down (PTT on with it).
  void KeyTheCq(Program& program) {
    program.Send("\x1bOP");
    ASSERT_TRUE(harness::WaitUntil([&] { return TraceShows(KeyBit | PttBit); }, 30s)) << ReadFile(Trace());
  }
  // The signal now; then, once the program has ended, the trace must end
  // released, first within 50 ms of the signal. Gives the first release's
  // delay after the signal and whether the guardian wrote it.
  void KillAndExpectRelease(Program& program, int signalNumber, bool guardianFirst) {
    int64_t killed = MonotonicNs();
    ASSERT_EQ(kill(program.Pid(), signalNumber), 0);
    int status = program.Wait();
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signalNumber);
    }
    ASSERT_TRUE(harness::WaitUntil([&] {
      std::vector<TraceLine> lines = ReadTrace(Trace());
      return !lines.empty() && lines.back().guardian;
    })) << "the guardian's release never came:\n" << ReadFile(Trace());
    std::vector<TraceLine> lines = ReadTrace(Trace());
    EXPECT_TRUE(Released(lines.back())) << ReadFile(Trace());
    EXPECT_EQ(lines.back().keyingRegister, Com1Register);
    auto first = std::find_if(lines.begin(), lines.end(),
                              [&](const TraceLine& line) { return line.ns >= killed && Released(line); });
    ASSERT_NE(first, lines.end()) << ReadFile(Trace());
    int64_t delay = first->ns - killed;
    EXPECT_LT(delay, ReleaseWithinNs) << "released " << delay / 1000 << " us after the signal";
    EXPECT_EQ(first->guardian, guardianFirst) << ReadFile(Trace());
    for (const TraceLine& line : lines) {
      if (line.ns >= killed) {
        EXPECT_TRUE(Released(line)) << "nothing keys after the signal";
      }
    }
    RecordProperty("release_us", std::to_string(delay / 1000));
    EXPECT_TRUE(harness::WaitUntil([&] { return ProcessGone(guardian); })) << "the guardian stays";
  }

  fs::path directory;
  int guardian = 0;
};

TEST_F(ProgramDeathTest, SigkillWhileKeyingCwLeavesTheLinesReleasedByTheGuardian) {
  Program program(directory);
  ASSERT_NO_FATAL_FAILURE(StartProgram(program));
  ASSERT_NO_FATAL_FAILURE(KeyTheCq(program));
  KillAndExpectRelease(program, SIGKILL, true);
}

TEST_F(ProgramDeathTest, SigkillWithPttHeldByCapsLockInSsbLeavesPttReleased) {
  Program program(directory);
  ASSERT_NO_FATAL_FAILURE(StartProgram(program));
  ASSERT_TRUE(harness::WaitUntil([&] { return program.Shows("\x1b[>27u"); }, 10s)) << "kitty keyboard not taken up";
  program.Send("\x1b[57358;65u");  // the Caps Lock key pressed, the lock on: PTT on SSB
  ASSERT_TRUE(harness::WaitUntil([&] { return TraceShows(PttBit); }, 30s)) << ReadFile(Trace());
  KillAndExpectRelease(program, SIGKILL, true);
}

// A crash signal runs the program's own release first, on the thread it
// hits; the guardian releases once more when the process is gone.
TEST_F(ProgramDeathTest, CrashSignalsWhileKeyingLeaveTheLinesReleased) {
  for (int signalNumber : {SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(strsignal(signalNumber));
    fs::remove(Trace());
    Program program(directory);
    ASSERT_NO_FATAL_FAILURE(StartProgram(program));
    ASSERT_NO_FATAL_FAILURE(KeyTheCq(program));
    KillAndExpectRelease(program, signalNumber, false);
  }
}

TEST_F(ProgramDeathTest, TheGuardianSleepsHasNoCapabilityAndReleasesNothingAfterAnOrderlyEnd) {
  Program program(directory);
  ASSERT_NO_FATAL_FAILURE(StartProgram(program));
  EXPECT_EQ(StatusField(guardian, "CapPrm"), "0000000000000000");
  EXPECT_EQ(StatusField(guardian, "CapEff"), "0000000000000000");
  EXPECT_EQ(getsid(guardian) == getsid(program.Pid()), false) << "a session of its own";
  // It has taken COM1's trace (and woken for it): from now on it sleeps.
  if (!HoldsFile(guardian, Trace())) GTEST_SKIP() << "the guardian's descriptors cannot be seen";
  ASSERT_TRUE(harness::WaitUntil([&] { return HoldsFile(guardian, Trace()).value_or(false); }));
  std::string woken = StatusField(guardian, "voluntary_ctxt_switches");
  std::string preempted = StatusField(guardian, "nonvoluntary_ctxt_switches");
  ASSERT_NO_FATAL_FAILURE(KeyTheCq(program));
  std::size_t keyed = ReadTrace(Trace()).size();
  ASSERT_TRUE(harness::WaitUntil([&] { return ReadTrace(Trace()).size() >= keyed + 10; }, 30s));
  EXPECT_EQ(StatusField(guardian, "voluntary_ctxt_switches"), woken) << "it slept while the program keyed";
  EXPECT_EQ(StatusField(guardian, "nonvoluntary_ctxt_switches"), preempted);

  program.Send("\x1bx");  // Alt-X
  ASSERT_TRUE(harness::WaitUntil([&] { return program.Shows("sure"); }, 10s));
  program.Send("y");
  int status = program.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(harness::WaitUntil([&] { return ProcessGone(guardian); })) << "the guardian ends with the program";
  std::vector<TraceLine> lines = ReadTrace(Trace());
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(Released(lines.back())) << ReadFile(Trace());
  for (const TraceLine& line : lines) {
    EXPECT_FALSE(line.guardian) << "the program released the lines itself";
  }
}

}  // namespace
}  // namespace e2e
