#include "platform/keyboard.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/bios.h"
#include "platform/foreground_events.h"
#include "platform/halt.h"

namespace platform {
namespace {

// The queue holds key codes as the foreground reads them. It is long enough
// for a paste; past that, keys are dropped as a full PC buffer drops them.
constexpr std::size_t QueueLimit = 4096;

struct KeyboardState {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<uint8_t> queue;
  std::deque<ForegroundEvent> events;  // posted by other threads, run by the foreground
  bool runningEvents = false;          // foreground only: no nested run from inside an event
  bool waiting = false;       // foreground blocked in ReadKey on an empty queue
  bool polledEmpty = false;   // foreground found KeyPressed false since the last key
  std::atomic<bool> terminationRequested{false};
  std::atomic<bool> capsSeenOff{false};
};

KeyboardState& State() {
  static KeyboardState state;
  return state;
}

void Push(std::initializer_list<uint8_t> codes) {
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (s.queue.size() + codes.size() > QueueLimit) return;
    for (uint8_t code : codes) s.queue.push_back(code);
    s.waiting = false;
    s.polledEmpty = false;
  }
  s.changed.notify_all();
}

void ServeTermination() {
  if (State().terminationRequested.exchange(false)) RunOrderlyShutdown();
}

// Foreground only. Events run without the queue's lock, so one may post
// another or push a key.
int ServeEvents() {
  auto& s = State();
  if (s.runningEvents) return 0;
  std::deque<ForegroundEvent> batch;
  {
    std::lock_guard lock(s.mutex);
    batch.swap(s.events);
  }
  if (batch.empty()) return 0;
  s.runningEvents = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{s.runningEvents};
  int ran = 0;
  for (auto& event : batch) {
    event();
    ++ran;
  }
  return ran;
}

bool EventsWaiting(const KeyboardState& s) { return !s.events.empty() && !s.runningEvents; }

}  // namespace

bool KeyPressed() {
  ServeTermination();
  ServeEvents();
  auto& s = State();
  bool empty;
  {
    std::lock_guard lock(s.mutex);
    empty = s.queue.empty();
    if (empty && !s.polledEmpty) s.polledEmpty = true;
  }
  if (empty) s.changed.notify_all();
  return !empty;
}

// Returns with the lock held and a key in the queue, or (with a wake that
// holds after events ran) with the lock held and the queue perhaps empty;
// while it waits the foreground counts as idle, and a termination request
// is served.
std::unique_lock<std::mutex> WaitForQueuedKey(const std::function<bool()>& wake = nullptr) {
  auto& s = State();
  for (;;) {
    ServeTermination();
    bool ran = ServeEvents() > 0;
    bool woken = ran && wake && wake();
    std::unique_lock lock(s.mutex);
    if (!s.queue.empty() || woken) return lock;
    if (EventsWaiting(s)) continue;
    s.waiting = true;
    s.polledEmpty = true;
    s.changed.notify_all();
    s.changed.wait(lock, [&] {
      return !s.queue.empty() || s.terminationRequested.load() || EventsWaiting(s);
    });
  }
}

uint8_t ReadKey() {
  auto& s = State();
  auto lock = WaitForQueuedKey();
  uint8_t code = s.queue.front();
  s.queue.pop_front();
  s.waiting = false;
  s.polledEmpty = false;
  return code;
}

void WaitForKey() { WaitForQueuedKey(); }

bool WaitForKeyOrWake(const std::function<bool()>& wake) {
  auto lock = WaitForQueuedKey(wake);
  return !State().queue.empty();
}

uint8_t PeekExtendedKey() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.queue.size() >= 2 && s.queue[0] == 0 ? s.queue[1] : 0;
}

void PushKey(uint8_t character) { Push({character}); }
void PushExtendedKey(uint8_t scanCode) { Push({0, scanCode}); }

void PushText(std::string_view text) {
  for (char c : text) PushKey(static_cast<uint8_t>(c));
}

void ClearKeyQueue() {
  std::lock_guard lock(State().mutex);
  State().queue.clear();
}

uint8_t KeyboardFlags() { return BiosDataByte(BdaKeyboardFlags); }

void ReportCapsLock(bool on) {
  auto& s = State();
  if (!on) s.capsSeenOff = true;
  bool flag = on && s.capsSeenOff;
  uint8_t flags = BiosDataByte(BdaKeyboardFlags);
  uint8_t updated = flag ? (flags | CapsLockBit) : (flags & ~CapsLockBit);
  if (updated != flags) SetBiosDataByte(BdaKeyboardFlags, updated);
}

void ReportCapsLockSwitched(bool on) {
  State().capsSeenOff = true;
  ReportCapsLock(on);
}

void ClearCapsLockFlag() {
  State().capsSeenOff = false;
  SetBiosDataByte(BdaKeyboardFlags, BiosDataByte(BdaKeyboardFlags) & ~CapsLockBit);
}

bool ForegroundWaitsForKey() {
  std::lock_guard lock(State().mutex);
  return State().waiting && State().queue.empty() && State().events.empty();
}

bool ForegroundPolledEmpty() {
  std::lock_guard lock(State().mutex);
  return State().polledEmpty && State().queue.empty();
}

bool WaitUntilForegroundWaits(std::chrono::milliseconds timeout) {
  auto& s = State();
  std::unique_lock lock(s.mutex);
  return s.changed.wait_for(lock, timeout,
                            [&] { return s.waiting && s.queue.empty() && s.events.empty(); });
}

bool WaitUntilForegroundPolls(std::chrono::milliseconds timeout) {
  auto& s = State();
  std::unique_lock lock(s.mutex);
  return s.changed.wait_for(lock, timeout, [&] { return s.polledEmpty && s.queue.empty(); });
}

void RequestTermination() {
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    s.terminationRequested = true;
  }
  s.changed.notify_all();
}

bool TerminationRequested() { return State().terminationRequested.load(); }

void PostForegroundEvent(ForegroundEvent event) {
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    s.events.push_back(std::move(event));
    s.waiting = false;
  }
  s.changed.notify_all();
}

int RunForegroundEvents() { return ServeEvents(); }

int PendingForegroundEvents() {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(State().events.size());
}

void ResetKeyboard() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.queue.clear();
  s.events.clear();
  s.waiting = false;
  s.polledEmpty = false;
  s.terminationRequested = false;
  s.capsSeenOff = false;
}

}  // namespace platform
