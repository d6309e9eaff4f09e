// The operator never waits for the program, and nothing typed is lost:
// the duplicate tones are queued, a long list of partial matches shows as
// it ends up, and a paste of contacts into the terminal reaches the log
// whole however fast it comes.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "e2e/logger_fixture.h"
#include "harness/wait_until.h"
#include "platform/clock.h"
#include "terminal/console.h"

namespace e2e {
namespace {

class NoWaitingTest : public LoggerTest {
 protected:
  void SetUp() override {
    WriteContest();
    Start();
  }
};

TEST_F(NoWaitingTest, ADuplicateQueuesItsTonesAndTheEntryLineGoesOnAtOnce) {
  LogContact("dl1abc", "5", "jo62qm");
  int64_t before = platform::MonotonicNanoseconds();
  Type("dl1abc");
  Press(keys::Enter);
  Type("7");  // the report, typed while the tones sound
  Idle();
  EXPECT_EQ(platform::MonotonicNanoseconds(), before) << "the foreground waited for the tones";
  EXPECT_EQ(harness::AttributeAt(9, 11), 0x2C) << "the duplicate shows in red";
  EXPECT_EQ(Cells(24, 11, 2), "57") << "the key after Enter went into the report";
}

TEST_F(NoWaitingTest, ALongListOfPartialMatchesShowsItsLastLines) {
  // Twenty calls that hold "DL1A", then DL1A itself ten times, and one more
  // after them: the list scrolls, ends in red on the duplicates and takes no
  // partial match after the first of them.
  for (char c = 'A'; c <= 'T'; ++c) LogContact(std::string("dl1a") + c, "1", "jo62qm");
  for (int k = 0; k < 10; ++k) LogContact("dl1a", "2", "jo62qm");
  LogContact("dl1au", "3", "jo62qm");
  Type("dl1a");
  Press(keys::Enter);
  Idle();
  EXPECT_SCREEN("partial_matches_to_the_duplicates");
}

// The terminal's side of a pseudo-terminal, read and forgotten.
class DiscardedScreen {
 public:
  DiscardedScreen() {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) ADD_FAILURE() << "openpty failed";
    reader_ = std::thread([this] {
      char buffer[4096];
      while (!stop_) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, 20) > 0) (void)!read(master_, buffer, sizeof buffer);
      }
    });
  }
  ~DiscardedScreen() {
    stop_ = true;
    reader_.join();
    close(slave_);
    close(master_);
  }
  DiscardedScreen(const DiscardedScreen&) = delete;
  DiscardedScreen& operator=(const DiscardedScreen&) = delete;
  int Slave() const { return slave_; }

 private:
  int master_ = -1, slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

TEST_F(NoWaitingTest, APasteOfContactsIntoTheTerminalIsLoggedWhole) {
  constexpr int Contacts = 300;  // about 6000 keys: more than the key queue holds
  terminal::BlockResizeSignal();
  DiscardedScreen screen;
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  terminal::Console console({"/nonexistent/leds", false, false});
  std::string reason;
  ASSERT_TRUE(console.Start(keys[0], screen.Slave(), reason)) << reason;
  auto callOf = [](int i) {
    return std::string("DL") + static_cast<char>('0' + i % 10) + static_cast<char>('A' + i / 100) +
           static_cast<char>('A' + i / 10 % 10) + static_cast<char>('A' + i % 10);
  };
  std::string paste;
  for (int i = 0; i < Contacts; ++i) paste += callOf(i) + "\r\r\r" + std::to_string(i % 999 + 1) + "\rJO62QM\r";
  ASSERT_EQ(write(keys[1], paste.data(), paste.size()), static_cast<ssize_t>(paste.size()));

  harness::WaitUntil([&] { return machine.ReadFile("TEST.144").size() >= Contacts * 58u; }, std::chrono::seconds(120),
                     std::chrono::milliseconds(20));
  Idle();
  console.Stop();
  close(keys[1]);
  close(keys[0]);
  std::string log = machine.ReadFile("TEST.144");
  ASSERT_EQ(log.size(), Contacts * 58u);
  for (int i = 0; i < Contacts; ++i) {
    std::string record = log.substr(static_cast<std::size_t>(i) * 58, 58);
    ASSERT_EQ(record.substr(18, static_cast<unsigned char>(record[17])), callOf(i)) << "contact " << i + 1;
    ASSERT_EQ(record.substr(50, static_cast<unsigned char>(record[49])), "JO62QM") << "contact " << i + 1;
  }
}

}  // namespace
}  // namespace e2e
