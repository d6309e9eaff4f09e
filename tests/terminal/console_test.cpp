// The console in a pseudo-terminal: bytes typed into the terminal reach the
// program as PC keys, and the terminal shows the program's screen.
#include "terminal/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "harness/test_machine.h"
#include "harness/wait_until.h"
#include "platform/keyboard.h"
#include "platform/video_memory.h"
#include "terminal/key_test.h"
#include "terminal_screen_model.h"

namespace terminal {
namespace {

// The terminal side of a pseudo-terminal: collects what the program writes.
class FakeTerminal {
 public:
  FakeTerminal() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) ADD_FAILURE() << "openpty failed";
    reader_ = std::thread([this] { ReadLoop(); });
  }
  ~FakeTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  int Slave() const { return slave_; }
  void Type(std::string_view bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void SetSize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
    kill(getpid(), SIGWINCH);  // the pty is not our controlling terminal, so no signal comes by itself
  }
  // The window closes: the program's side of the terminal hangs up.
  void Close() {
    stop_ = true;
    reader_.join();
    close(master_);
    master_ = -1;
  }

  // Waits until the written bytes, or the screen they show, pass the check.
  bool WaitFor(const std::function<bool(const std::string&, const TerminalScreenModel&)>& check) {
    return harness::WaitUntil([&] {
      std::lock_guard lock(mutex_);
      return check(output_, screen_);
    });
  }
  bool WaitForText(std::string_view text) {
    return WaitFor([&](const std::string& output, const TerminalScreenModel&) {
      return output.find(text) != std::string::npos;
    });
  }
  bool WaitForRow(int row, std::string_view prefix) {
    return WaitFor([&](const std::string&, const TerminalScreenModel& screen) {
      return screen.Row(row).rfind(prefix, 0) == 0;
    });
  }
  std::string Output() {
    std::lock_guard lock(mutex_);
    return output_;
  }

 private:
  void ReadLoop() {
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 20) <= 0) continue;
      char buffer[4096];
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) continue;
      std::lock_guard lock(mutex_);
      output_.append(buffer, static_cast<std::size_t>(got));
      screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
  TerminalScreenModel screen_;
};

constexpr const char* Title = " zentclog key test";

// No keyboard LEDs to read, whatever the machine running the test has.
ConsoleOptions NoLeds() { return {"/nonexistent/leds", false, false}; }

struct ConsoleTest : testing::Test {
  ConsoleTest() { BlockResizeSignal(); }  // before any thread of the test starts
};

// Starts the console on the terminal, with the keys from keysFd (the
// terminal itself unless given), and the key test screen behind it.
testing::AssertionResult StartKeyTest(Console& console, FakeTerminal& terminal, harness::TestMachine& machine,
                                      int keysFd = -1) {
  std::string reason;
  if (!console.Start(keysFd >= 0 ? keysFd : terminal.Slave(), terminal.Slave(), reason)) {
    return testing::AssertionFailure() << reason;
  }
  machine.Run([] { RunKeyTest(); });
  if (!terminal.WaitForRow(0, Title)) return testing::AssertionFailure() << "the key test screen never showed";
  return testing::AssertionSuccess();
}

TEST_F(ConsoleTest, KeysTypedInTheTerminalShowOnItsScreen) {
  FakeTerminal terminal;
  termios before{};
  tcgetattr(terminal.Slave(), &before);
  harness::TestMachine machine;
  Console console(NoLeds());
  ASSERT_TRUE(StartKeyTest(console, terminal, machine));
  std::string setup = terminal.Output();
  EXPECT_EQ(setup.rfind("\x1b[?1049h", 0), 0u) << "alternate screen first";
  EXPECT_NE(setup.find("\x1b[>4;1m"), std::string::npos);
  EXPECT_NE(setup.find("\x1b="), std::string::npos) << "keypad in application mode";
  EXPECT_NE(setup.find("\x1b[?u\x1b[c"), std::string::npos);

  termios raw{};
  tcgetattr(terminal.Slave(), &raw);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);

  terminal.Type("\x1bOP");
  EXPECT_TRUE(terminal.WaitForRow(8, " 0;59  F1"));
  terminal.Type("a\x13\x1b[1;5D\x1b[27;5;13~\xc3\xa5");
  EXPECT_TRUE(terminal.WaitForRow(13, " 134  å"));
  EXPECT_TRUE(terminal.WaitForRow(9, " 97  a"));
  EXPECT_TRUE(terminal.WaitForRow(10, " 19  Ctrl-S"));
  EXPECT_TRUE(terminal.WaitForRow(11, " 0;115  Ctrl-Left"));
  EXPECT_TRUE(terminal.WaitForRow(12, " 10  Ctrl-Enter"));

  terminal.Type("\x1b\x1b");  // two Esc in a row, settled by the timeout
  ASSERT_TRUE(machine.WaitEnded());
  console.Stop();
  EXPECT_TRUE(terminal.WaitForText("\x1b[?1049l"));
  EXPECT_NE(terminal.Output().find("\x1b>", setup.size()), std::string::npos) << "keypad back to numeric mode";
  termios after{};
  tcgetattr(terminal.Slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

bool CapsLockFlag() { return (platform::KeyboardFlags() & platform::CapsLockBit) != 0; }

// Waits until the Caps Lock flag is as expected.
bool WaitForCapsLockFlag(bool on) {
  return harness::WaitUntil([on] { return CapsLockFlag() == on; });
}

TEST_F(ConsoleTest, KittyTerminalGetsItsProtocolAndReportsCapsLock) {
  FakeTerminal terminal;
  harness::TestMachine machine;
  Console console(NoLeds());
  ASSERT_TRUE(StartKeyTest(console, terminal, machine));

  terminal.Type("\x1b[?0u\x1b[?62;22c");  // the kitty answer, then the sentinel
  ASSERT_TRUE(terminal.WaitForText("\x1b[>27u"));
  terminal.Type("\x1b[98;;98u\x1b[98;1:3u");  // b pressed and released, Caps Lock off
  ASSERT_TRUE(terminal.WaitForRow(8, " 98  b"));
  terminal.Type("\x1b[57358u\x1b[57358;65:3u\x1b[97;65;65u");  // Caps Lock on, then a
  ASSERT_TRUE(terminal.WaitForRow(9, " 65  A"));
  machine.Ticks(1);
  EXPECT_TRUE(terminal.WaitForRow(6, " Caps Lock, as the program sees it: ON"));
  terminal.Type("\x1b[27u\x1b[27u");  // Esc, twice: no timeout needed
  ASSERT_TRUE(machine.WaitEnded());
  console.Stop();
  EXPECT_TRUE(terminal.WaitForText("\x1b[<u"));
}

// --keytest shows the flag that drives PTT, from the bytes kitty 0.26.5
// and foot 1.13.1 send (captured under Xvfb): Caps Lock as the first key of
// a fresh window, on, off (at once, as the key goes down) and on again.
// A plain x after each step shows that the console has read it.
TEST_F(ConsoleTest, KeyTestShowsCapsLockAsKittyAndFootSwitchIt) {
  struct Bytes {
    const char* pressOff;
    const char* pressOn;
    const char* release;
  };
  const Bytes terminals[] = {{"\x1b[57358u", "\x1b[57358;65u", "\x1b[57358;65:3u"},
                             {"\x1b[57358;1:1u", "\x1b[57358;65:1u", "\x1b[57358;65:3u"}};
  for (const Bytes& bytes : terminals) {
    SCOPED_TRACE(bytes.pressOff);
    FakeTerminal terminal;
    harness::TestMachine machine;
    Console console(NoLeds());
    ASSERT_TRUE(StartKeyTest(console, terminal, machine));
    terminal.Type("\x1b[?0u\x1b[?62;22c");
    ASSERT_TRUE(terminal.WaitForText("\x1b[>27u"));
    const std::pair<std::string, const char*> steps[] = {
        {std::string(bytes.pressOff) + bytes.release, "ON "},
        {bytes.pressOn, "off"},
        {bytes.release, "off"},
        {bytes.pressOff, "ON "},
        {bytes.release, "ON "},
    };
    int row = 8;
    for (const auto& [typed, shown] : steps) {
      terminal.Type(typed + "x");
      ASSERT_TRUE(terminal.WaitForRow(row++, " 120  x"));
      EXPECT_EQ(CapsLockFlag(), shown[0] == 'O') << "the flag is set before the key behind it is queued";
      EXPECT_TRUE(terminal.WaitForRow(6, std::string(" Caps Lock, as the program sees it: ") + shown))
          << testing::PrintToString(typed);
    }
    terminal.Type("\x1b[27u\x1b[27u");
    ASSERT_TRUE(machine.WaitEnded());
    console.Stop();
  }
}

TEST_F(ConsoleTest, ATrueColourTerminalGetsThePcColours) {
  FakeTerminal terminal;
  harness::TestMachine machine;
  Console console(ConsoleOptions{"/nonexistent/leds", false, true});
  ASSERT_TRUE(StartKeyTest(console, terminal, machine));
  EXPECT_NE(terminal.Output().find("\x1b[38;2;170;170;170;48;2;0;0;0m"), std::string::npos);
  EXPECT_EQ(terminal.Output().find("\x1b[37;40m"), std::string::npos);
  terminal.Type("\x1b\x1b");
  ASSERT_TRUE(machine.WaitEnded());
}

TEST_F(ConsoleTest, TooSmallTerminalShowsANoticeAndComesBack) {
  FakeTerminal terminal;
  harness::TestMachine machine;
  Console console(NoLeds());
  ASSERT_TRUE(StartKeyTest(console, terminal, machine));
  terminal.SetSize(80, 24);
  ASSERT_TRUE(terminal.WaitForRow(0, "Terminal is 80 x 24; zentclog needs 80 x 25."));
  terminal.Type("x");  // the program goes on meanwhile
  ASSERT_TRUE(machine.WaitIdle());
  terminal.SetSize(100, 30);
  EXPECT_TRUE(terminal.WaitForRow(0, Title));
  EXPECT_TRUE(terminal.WaitForRow(8, " 120  x"));
}

TEST_F(ConsoleTest, BlinkingCellsBlinkInTheTerminal) {
  FakeTerminal terminal;
  harness::TestMachine machine;
  Console console(NoLeds());
  ASSERT_TRUE(StartKeyTest(console, terminal, machine));
  platform::Video().Write(70, 24, platform::MakeCell('*', 0x8E));  // blinking yellow
  auto starAt70 = [](char shown) {
    return [shown](const std::string&, const TerminalScreenModel& screen) { return screen.Row(24)[70] == shown; };
  };
  EXPECT_TRUE(terminal.WaitFor(starAt70('*')));
  EXPECT_TRUE(terminal.WaitFor(starAt70(' ')));
  EXPECT_TRUE(terminal.WaitFor(starAt70('*')));
}

TEST_F(ConsoleTest, KeysFromAPipeWithTheScreenInTheTerminal) {
  FakeTerminal terminal;
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  harness::TestMachine machine;
  Console console(NoLeds());
  ASSERT_TRUE(StartKeyTest(console, terminal, machine, keys[0]));
  EXPECT_EQ(terminal.Output().find("\x1b[?u"), std::string::npos) << "no answer could be read";
  ASSERT_EQ(write(keys[1], "\x1b[24~z", 6), 6);
  EXPECT_TRUE(terminal.WaitForRow(9, " 122  z"));
  EXPECT_TRUE(terminal.WaitForRow(8, " 0;134  F12"));
  close(keys[1]);  // the keys run out; the program keeps its screen
  console.Stop();
  close(keys[0]);
}

TEST_F(ConsoleTest, AFullKeyQueueStopsReadingTheTerminalAndNoKeyIsLost) {
  FakeTerminal terminal;
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  harness::TestMachine machine;
  Console console(NoLeds());
  std::string reason;
  ASSERT_TRUE(console.Start(keys[0], terminal.Slave(), reason)) << reason;
  // Three queues' worth of keys at once, as a paste sends them, while the
  // foreground reads none.
  std::string burst;
  for (std::size_t i = 0; i < 3 * platform::KeyQueueLimit; ++i) burst += static_cast<char>('a' + i % 26);
  ASSERT_EQ(write(keys[1], burst.data(), burst.size()), static_cast<ssize_t>(burst.size()));
  harness::WaitUntil([] { return platform::QueuedKeyCodes() >= platform::KeyQueueLimit; });
  ASSERT_EQ(platform::QueuedKeyCodes(), platform::KeyQueueLimit);
  std::string read;
  machine.Run([&] {
    while (read.size() < burst.size()) read += static_cast<char>(platform::ReadKey());
  });
  ASSERT_TRUE(machine.WaitEnded(10000)) << "keys were lost: " << read.size() << " of " << burst.size();
  EXPECT_EQ(read, burst);
  console.Stop();
  close(keys[1]);
  close(keys[0]);
}

TEST_F(ConsoleTest, OutputThatIsNotATerminalIsRefused) {
  int screen[2];
  ASSERT_EQ(pipe(screen), 0);
  Console console(NoLeds());
  std::string reason;
  EXPECT_FALSE(console.Start(STDIN_FILENO, screen[1], reason));
  EXPECT_NE(reason.find("not a terminal"), std::string::npos) << reason;
  close(screen[0]);
  close(screen[1]);
}

// A keyboard LED class of its own, as /sys/class/leds shows it.
class FakeLeds {
 public:
  FakeLeds() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-leds-XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(directory_ / "input3::capslock");
    SetCapsLock("0");
  }
  ~FakeLeds() { std::filesystem::remove_all(directory_); }
  void SetCapsLock(const char* brightness) {
    std::ofstream(directory_ / "input3::capslock" / "brightness") << brightness << "\n";
  }
  std::string Directory() const { return directory_.string(); }

 private:
  std::filesystem::path directory_;
};

// Starts the key test with the LEDs off and waits until the console has read
// them. A lock found on at the start is not believed (it may have been on
// before the program ran), so a test that switches it on must know that the
// console saw it off first; a console thread slow to start could otherwise
// read it only once it is on. The flag is set beforehand, and the console's
// first reading takes it down: the sign that the LEDs were read.
testing::AssertionResult StartWithLedsReadOff(Console& console, FakeTerminal& terminal,
                                              harness::TestMachine& machine) {
  platform::ReportCapsLockSwitched(true);
  if (auto started = StartKeyTest(console, terminal, machine); !started) return started;
  if (!WaitForCapsLockFlag(false)) return testing::AssertionFailure() << "the LEDs were never read";
  return testing::AssertionSuccess();
}

TEST_F(ConsoleTest, PolledLedsGiveCapsLockUntilTheKeysReportIt) {
  FakeLeds leds;
  FakeTerminal terminal;
  harness::TestMachine machine;
  Console console(ConsoleOptions{leds.Directory(), false, false});
  ASSERT_TRUE(StartWithLedsReadOff(console, terminal, machine));

  leds.SetCapsLock("1");
  EXPECT_TRUE(WaitForCapsLockFlag(true));
  // A kitty terminal that never sets the lock bit does not switch it off...
  terminal.Type("\x1b[?0u\x1b[?62c\x1b[98u");
  ASSERT_TRUE(terminal.WaitForRow(8, " 98  b"));
  EXPECT_TRUE(CapsLockFlag());
  // ...but once its keys show the lock on, they are what counts.
  terminal.Type("\x1b[97;65u");
  ASSERT_TRUE(terminal.WaitForRow(9, " 65  A"));
  leds.SetCapsLock("0");
  terminal.Type("\x1b[97;65u\x1b[97u");
  ASSERT_TRUE(terminal.WaitForRow(11, " 97  a"));
  EXPECT_TRUE(WaitForCapsLockFlag(false));
  console.Stop();
}

TEST_F(ConsoleTest, PolledLedsAreReadOnlyWhileCapsLockDrivesPtt) {
  FakeLeds leds;
  FakeTerminal terminal;
  harness::TestMachine machine;
  Console console(ConsoleOptions{leds.Directory(), false, false});
  ASSERT_TRUE(StartWithLedsReadOff(console, terminal, machine));
  leds.SetCapsLock("1");
  ASSERT_TRUE(WaitForCapsLockFlag(true));

  // CW: nothing reads the lock, so it is not polled and its flag is off.
  platform::SetCapsLockWanted(false);
  EXPECT_TRUE(WaitForCapsLockFlag(false));
  leds.SetCapsLock("0");
  leds.SetCapsLock("1");
  // Still polled, the lock would be read within an interval. Two intervals
  // pass, then a key goes in: once it shows, the console has handled it,
  // and a poll that was due came before the key reached the screen.
  std::this_thread::sleep_until(std::chrono::steady_clock::now() +
                                std::chrono::milliseconds(2 * CapsLockReader::PollIntervalMs));
  terminal.Type("x");
  ASSERT_TRUE(terminal.WaitForRow(8, " 120  x"));
  EXPECT_FALSE(CapsLockFlag()) << "not polled in CW";

  // Back on SSB the lock is read at once, and followed again.
  platform::SetCapsLockWanted(true);
  EXPECT_TRUE(WaitForCapsLockFlag(true));
  leds.SetCapsLock("0");
  EXPECT_TRUE(WaitForCapsLockFlag(false));
  console.Stop();
}

TEST_F(ConsoleTest, ClosedTerminalEndsTheProgramInOrder) {
  FakeTerminal terminal;
  harness::TestMachine machine;
  Console console(NoLeds());
  ASSERT_TRUE(StartKeyTest(console, terminal, machine));
  terminal.Close();
  EXPECT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 0);
}

}  // namespace
}  // namespace terminal
