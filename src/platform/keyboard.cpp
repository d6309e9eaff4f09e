#include "platform/keyboard.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/bios.h"
#include "platform/debug_checks.h"
#include "platform/doorbell.h"
#include "platform/foreground_events.h"
#include "platform/halt.h"
#include "platform/interrupts.h"

namespace platform {
namespace {

// The queue holds key codes as the foreground reads them. When it is full
// the front-end holds back (it stops reading the terminal) until the
// foreground has taken half of it.
constexpr std::size_t QueueLimit = KeyQueueLimit;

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
  bool roomWanted = false;            // a push found the queue full
  Doorbell* roomDoorbell = nullptr;   // the front-end's, rung when there is room again
  std::atomic<bool> capsWanted{true};  // the Caps Lock flag drives PTT now
  Doorbell* capsWantedDoorbell = nullptr;  // the front-end's, rung when capsWanted changes
};

KeyboardState& State() {
  static KeyboardState state;
  return state;
}

bool Push(std::initializer_list<uint8_t> codes) {
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (s.queue.size() + codes.size() > QueueLimit) {
      s.roomWanted = true;
      return false;
    }
    for (uint8_t code : codes) s.queue.push_back(code);
    s.waiting = false;
    s.polledEmpty = false;
  }
  s.changed.notify_all();
  return true;
}

void ServeTermination() {
  if (State().terminationRequested.exchange(false)) RunOrderlyShutdown();
}

// Foreground only, outside the interrupt lock (foreground_events.h).
// Events run without the queue's lock, so one may post another or push a key.
int ServeEvents() {
  DebugCheck(OnForegroundThread(), "foreground events are served on the foreground thread only");
  DebugCheck(!InterruptsMaskedHere(), "foreground events are served outside the interrupt lock");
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
  if (s.roomWanted && s.queue.size() <= QueueLimit / 2) {
    s.roomWanted = false;
    if (s.roomDoorbell != nullptr) s.roomDoorbell->Ring();
  }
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

bool PushKey(uint8_t character) { return Push({character}); }
bool PushExtendedKey(uint8_t scanCode) { return Push({0, scanCode}); }

void SetKeyRoomDoorbell(Doorbell* doorbell) {
  std::lock_guard lock(State().mutex);
  State().roomDoorbell = doorbell;
}

std::size_t QueuedKeyCodes() {
  std::lock_guard lock(State().mutex);
  return State().queue.size();
}

void PushText(std::string_view text) {
  for (char c : text) PushKey(static_cast<uint8_t>(c));
}

void ClearKeyQueue() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.queue.clear();
  if (s.roomWanted && s.roomDoorbell != nullptr) s.roomDoorbell->Ring();
  s.roomWanted = false;
}

uint8_t KeyboardFlags() { return BiosDataByte(BdaKeyboardFlags); }

// Under the interrupt lock: the slow tick reads the flag (on SSB a change
// ends the timer's idle stretch).
void ReportCapsLock(bool on) {
  auto& s = State();
  InterruptGuard masked;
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

// The doorbell is rung under the queue's lock, so a front-end that stops
// (and takes its doorbell away under that lock) is never rung afterwards.
void SetCapsLockWanted(bool wanted) {
  auto& s = State();
  if (s.capsWanted.exchange(wanted) == wanted) return;
  std::lock_guard lock(s.mutex);
  if (s.capsWantedDoorbell != nullptr) s.capsWantedDoorbell->Ring();
}

bool CapsLockWanted() { return State().capsWanted.load(); }

void SetCapsLockWantedDoorbell(Doorbell* doorbell) {
  std::lock_guard lock(State().mutex);
  State().capsWantedDoorbell = doorbell;
}

void ForgetCapsLock() {
  InterruptGuard masked;
  SetBiosDataByte(BdaKeyboardFlags, BiosDataByte(BdaKeyboardFlags) & ~CapsLockBit);
}

void ClearCapsLockFlag() {
  InterruptGuard masked;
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
  s.roomWanted = false;
  s.capsWanted = true;
}

}  // namespace platform
