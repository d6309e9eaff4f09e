#include "radio/device_link.h"

#include <algorithm>
#include <condition_variable>

#include "platform/thread_name.h"

namespace radio {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds FirstRetry{500};
constexpr std::chrono::milliseconds LongestRetry{8000};

}  // namespace

void EventGate::Post(platform::ForegroundEvent event) {
  std::lock_guard lock(mutex_);
  if (!closed_) platform::PostForegroundEvent(std::move(event));
}

void EventGate::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
}

struct DeviceLink::Shared {
  std::unique_ptr<PolledDevice> device;
  std::chrono::milliseconds interval;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  bool open = false;
  std::array<Command, CommandSlots> commands;
  bool ended = false;
  std::condition_variable endedChanged;

  // Sleeps until the deadline, a command or the stop; false on the stop.
  bool WaitUntil(Clock::time_point deadline, bool forCommands) {
    std::unique_lock lock(mutex);
    wake.wait_until(lock, deadline, [&] {
      return stopping || (forCommands && std::any_of(commands.begin(), commands.end(), [](const Command& c) { return c != nullptr; }));
    });
    return !stopping;
  }

  std::array<Command, CommandSlots> TakeCommands() {
    std::lock_guard lock(mutex);
    return std::exchange(commands, {});
  }

  void SetOpen(bool isOpen) {
    std::lock_guard lock(mutex);
    open = isOpen;
    if (!isOpen) commands = {};
  }
};

DeviceLink::DeviceLink(std::string threadName, std::unique_ptr<PolledDevice> device,
                       std::chrono::milliseconds pollInterval)
    : threadName_(std::move(threadName)), shared_(std::make_shared<Shared>()) {
  shared_->device = std::move(device);
  shared_->interval = pollInterval;
}

DeviceLink::~DeviceLink() {
  Stop(std::chrono::milliseconds(0));
  if (thread_.joinable()) thread_.join();
}

void DeviceLink::Start() {
  if (thread_.joinable()) return;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->ended || shared_->stopping) return;  // a link runs once
  }
  thread_ = std::thread([name = threadName_, shared = shared_] {
    platform::NameThisThread(name);
    Run(shared);
    std::lock_guard lock(shared->mutex);
    shared->ended = true;
    shared->endedChanged.notify_all();
  });
}

bool DeviceLink::Stop(std::chrono::milliseconds wait) {
  if (!thread_.joinable()) return true;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->wake.notify_all();
    if (!shared_->endedChanged.wait_for(lock, wait, [&] { return shared_->ended; })) return false;
  }
  thread_.join();  // it has ended: returns at once
  return true;
}

bool DeviceLink::Submit(int slot, Command command) {
  std::lock_guard lock(shared_->mutex);
  if (!shared_->open || shared_->stopping) return false;
  shared_->commands[static_cast<std::size_t>(slot)] = std::move(command);
  shared_->wake.notify_all();
  return true;
}

void DeviceLink::Run(const std::shared_ptr<Shared>& shared) {
  PolledDevice& device = *shared->device;
  auto backoff = FirstRetry;
  bool failing = false;  // a failure was reported and no good poll came since
  for (;;) {
    {
      std::lock_guard lock(shared->mutex);
      if (shared->stopping) break;
    }
    DeviceResult failure = device.Open();
    bool working = false;
    if (failure.Ok()) {
      // Open before the foreground hears of it, so that its first command is taken.
      shared->SetOpen(true);
      auto nextPoll = Clock::now();
      bool running = true;
      while (running && !failure.LinkFailed()) {
        for (Command& command : shared->TakeCommands()) {
          if (command == nullptr || failure.LinkFailed()) continue;
          DeviceResult done = command();
          if (done.LinkFailed()) failure = done;
        }
        if (!failure.LinkFailed() && Clock::now() >= nextPoll) {
          nextPoll = Clock::now() + shared->interval;
          DeviceResult polled = device.Poll();
          if (polled.LinkFailed()) {
            failure = polled;
          } else if (!working) {
            working = true;
            device.Opened(failing);
            failing = false;
            backoff = FirstRetry;
          }
        }
        if (!failure.LinkFailed()) running = shared->WaitUntil(nextPoll, true);
      }
      shared->SetOpen(false);
      device.Close();
      if (!running) return;
    }
    if (!failing) device.Failed(failure.reason, working);
    failing = true;
    if (!shared->WaitUntil(Clock::now() + backoff, false)) break;
    backoff = std::min(backoff * 2, LongestRetry);
  }
}

}  // namespace radio
