// The device thread's link: one notice per failure and one when the
// device is back, opened again by itself, commands only while it is open.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "harness/threads.h"
#include "harness/wait_until.h"
#include "radio/device_link.h"

namespace radio {
namespace {

// A device whose opens and polls fail as the test says.
class ScriptedDevice final : public PolledDevice {
 public:
  // Shared by the test and the device's thread: the mutex guards the events and the name, the
  // other members are atomic. Each test declares it before the link, so it outlives the device
  // that refers to it.
  struct Log {
    std::mutex mutex;
    std::vector<std::string> events;
    std::string threadName;  // of the thread that opened the device
    std::atomic<int> failOpens{0};
    std::atomic<bool> failPolls{false};
    std::atomic<int> opens{0};

    void Add(std::string event) {
      std::lock_guard lock(mutex);
      events.push_back(std::move(event));
    }
    // Waits until count events were logged.
    bool WaitFor(std::size_t count) {
      // The lock is taken anew for each look, so the device's thread can add events in between.
      // More events than asked for also satisfy the wait.
      return harness::WaitUntil([&] {
        std::lock_guard lock(mutex);
        return events.size() >= count;
      });
    }
    std::string ThreadName() {
      std::lock_guard lock(mutex);
      return threadName;
    }
    std::vector<std::string> Events() {
      std::lock_guard lock(mutex);
      // A copy, so the caller compares it without holding the lock.
      return events;
    }
  };

  explicit ScriptedDevice(Log& log) : log_(log) {}
  DeviceResult Open() override {
    // Linux limits a thread name to 16 bytes including the terminating zero.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    {
      std::lock_guard lock(log_.mutex);
      log_.threadName = name;
    }
    // Counted before the scripted failure, so refused opens are included.
    ++log_.opens;
    if (log_.failOpens > 0) {
      --log_.failOpens;
      return DeviceResult::Failed("refused");
    }
    return DeviceResult::Done();
  }
  void Close() override {}
  DeviceResult Poll() override {
    // The exchange uses the flag up: one poll fails, and those after the device is opened again
    // succeed.
    if (log_.failPolls.exchange(false)) return DeviceResult::Failed("no answer");
    return DeviceResult::Done();
  }
  // "back" stands for an open that follows a failure, "open" for one that does not.
  void Opened(bool afterFailure) override { log_.Add(afterFailure ? "back" : "open"); }
  void Failed(const std::string& reason, bool wasOpen) override {
    log_.Add((wasOpen ? "lost: " : "cannot open: ") + reason);
  }

 private:
  Log& log_;
};

TEST(DeviceLink, FailuresAreToldOnceAndTheDeviceIsOpenedAgain) {
  ScriptedDevice::Log log;
  // The first two opens are refused and the third succeeds, which makes three opens but two
  // events.
  log.failOpens = 2;
  DeviceLink link("test-device", std::make_unique<ScriptedDevice>(log), std::chrono::milliseconds(20));
  EXPECT_FALSE(link.Submit(0, [] { return DeviceResult::Done(); })) << "not open yet: dropped";
  link.Start();
  ASSERT_TRUE(log.WaitFor(2));
  EXPECT_EQ(harness::ThreadNames().count("test-device"), 1u);
  EXPECT_EQ(log.ThreadName(), "test-device") << "the device is used on its own thread";
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"cannot open: refused", "back"})) << "two failed opens, one notice";
  EXPECT_EQ(log.opens, 3);

  std::atomic<int> ran{0};
  ASSERT_TRUE(link.Submit(0, [&] {
    ++ran;
    return DeviceResult::Done();
  }));
  log.failPolls = true;
  // The two events from the start, plus the loss and the return.
  ASSERT_TRUE(log.WaitFor(4));
  EXPECT_EQ(log.Events()[2], "lost: no answer");
  EXPECT_EQ(log.Events()[3], "back");
  // The command ran once and was not repeated on the device opened again.
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(link.Stop(std::chrono::seconds(5)));
  EXPECT_FALSE(link.ThreadRunning()) << "joined";
  EXPECT_EQ(harness::ThreadNames().count("test-device"), 0u);
}

TEST(DeviceLink, AStopDoesNotWaitForADeviceStuckInACall) {
  ScriptedDevice::Log log;
  DeviceLink link("test", std::make_unique<ScriptedDevice>(log), std::chrono::milliseconds(20));
  link.Start();
  ASSERT_TRUE(log.WaitFor(1));
  std::mutex stuck;
  std::unique_lock hold(stuck);
  std::atomic<bool> entered{false};
  ASSERT_TRUE(link.Submit(1, [&] {
    entered = true;
    std::lock_guard wait(stuck);  // held by the test: the device does not answer
    return DeviceResult::Done();
  }));
  // Without this wait the stop could come before the command has begun, and the test would not
  // meet a stuck call.
  ASSERT_TRUE(harness::WaitUntil([&] { return entered.load(); }));
  EXPECT_FALSE(link.Stop(std::chrono::milliseconds(50))) << "the stop does not wait for the call";
  EXPECT_TRUE(link.ThreadRunning());
  // Lets the command take the mutex and return, so the second stop can join the thread that the
  // first one left running.
  hold.unlock();
  EXPECT_TRUE(link.Stop(std::chrono::seconds(5))) << "the thread ends once the call returns";
  EXPECT_FALSE(link.ThreadRunning()) << "and is joined";
}

TEST(DeviceLink, ALinkGoesOnlyAfterItsThreadWithTheCallUnderWay) {
  ScriptedDevice::Log log;
  // Declared outside the block because the command and the releaser still use them while the link
  // is being destroyed.
  std::atomic<bool> entered{false}, leaving{false}, release{false}, returned{false};
  std::thread releaser;
  {
    DeviceLink link("test-device", std::make_unique<ScriptedDevice>(log), std::chrono::milliseconds(20));
    link.Start();
    ASSERT_TRUE(log.WaitFor(1));
    ASSERT_TRUE(link.Submit(0, [&] {
      entered = true;
      (void)harness::WaitUntil([&] { return release.load(); });  // a device that answers late
      returned = true;
      return DeviceResult::Done();
    }));
    ASSERT_TRUE(harness::WaitUntil([&] { return entered.load(); }));
    // Holds the release back until the block is about to end, so the command is still under way
    // when the link's destructor is reached.
    releaser = std::thread([&] {
      (void)harness::WaitUntil([&] { return leaving.load(); });
      release = true;
    });
    // The last statement before the link's destructor. Had the destructor not waited, the block
    // could end with returned still false.
    leaving = true;
  }
  EXPECT_TRUE(returned) << "the link waited for its thread's call to return";
  EXPECT_EQ(harness::ThreadNames().count("test-device"), 0u);
  releaser.join();
}

}  // namespace
}  // namespace radio
