// Reads and writes that a signal interrupts (a handler installed without
// SA_RESTART, as a library's may be) go on where they stopped and lose no
// byte.
#include "platform/fd_io.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

#include "harness/threads.h"
#include "harness/wait_until.h"

namespace platform {
namespace {

std::atomic<int> interruptions{0};
void CountInterruption(int) { ++interruptions; }

class FdIoTest : public ::testing::Test {
 protected:
  FdIoTest() {
    struct sigaction action {};
    action.sa_handler = CountInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked call fails with EINTR
    sigaction(SIGUSR2, &action, &previous_);
    previousPipe_ = signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(pipe(fds_), 0);
    for (std::size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = static_cast<char>(i % 251);
  }
  ~FdIoTest() override {
    // A thread still blocked on the pipe sees it closed.
    for (int& fd : fds_) {
      if (fd >= 0) close(std::exchange(fd, -1));
    }
    if (other_.joinable()) other_.join();
    sigaction(SIGUSR2, &previous_, nullptr);
    signal(SIGPIPE, previousPipe_);
  }

  // Interrupts the other thread once it is blocked in that call; false when
  // it never blocks there or the signal never arrives.
  bool Interrupt(long systemCall) {
    if (!harness::WaitUntil([&] { return tid_.load() != 0 && harness::BlockedInSystemCall(tid_.load(), systemCall); })) {
      return false;
    }
    int before = interruptions.load();
    pthread_kill(other_.native_handle(), SIGUSR2);
    return harness::WaitUntil([&] { return interruptions.load() > before; });
  }

  std::thread other_;  // the writer or the reader
  std::atomic<pid_t> tid_{0};
  int fds_[2] = {-1, -1};
  std::string bytes_ = std::string(1 << 20, '\0');
  struct sigaction previous_ {};
  void (*previousPipe_)(int) = SIG_DFL;
};

TEST_F(FdIoTest, AnInterruptedWriteGoesOn) {
  std::atomic<bool> written{false};
  int writeEnd = std::exchange(fds_[1], -1);
  other_ = std::thread([&, writeEnd] {
    tid_ = harness::CurrentThreadId();
    written = WriteAll(writeEnd, bytes_);
    close(writeEnd);
  });
  std::string got;
  constexpr std::size_t Chunk = 128 * 1024;  // more than the pipe holds: the writer blocks again
  while (got.size() < bytes_.size()) {
    // The first signal cuts a write that has moved bytes short; the second
    // finds the next one blocked on the full pipe with none moved (EINTR).
    if (got.size() < 4 * Chunk) {
      ASSERT_TRUE(Interrupt(SYS_write) && Interrupt(SYS_write)) << "after " << got.size() << " bytes";
    }
    std::string chunk(Chunk, '\0');
    ssize_t read = ReadUpTo(fds_[0], chunk.data(), chunk.size());
    ASSERT_GT(read, 0) << "the writer gave up after " << got.size() << " bytes";
    got.append(chunk, 0, static_cast<std::size_t>(read));
  }
  other_.join();
  EXPECT_TRUE(written);
  EXPECT_GE(interruptions.load(), 8);
  EXPECT_TRUE(got == bytes_) << "every byte once, in order";
}

TEST_F(FdIoTest, AnInterruptedReadGoesOnToTheEnd) {
  std::atomic<bool> read{false};
  std::string got;
  other_ = std::thread([&] {
    tid_ = harness::CurrentThreadId();
    read = ReadToEnd(fds_[0], got);
  });
  // Less than the pipe holds: the reader blocks again after each.
  constexpr std::size_t Chunk = 32 * 1024;
  for (std::size_t sent = 0; sent < bytes_.size(); sent += Chunk) {
    if (sent < 4 * Chunk) {
      ASSERT_TRUE(Interrupt(SYS_read)) << "after " << sent << " bytes";
    }
    ASSERT_TRUE(WriteAll(fds_[1], bytes_.data() + sent, Chunk)) << "the reader gave up after " << sent << " bytes";
  }
  close(std::exchange(fds_[1], -1));
  other_.join();
  EXPECT_TRUE(read);
  EXPECT_TRUE(got == bytes_) << "every byte once, in order";
}

}  // namespace
}  // namespace platform
