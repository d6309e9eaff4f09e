#include "terminal/console.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/thread_name.h"
#include "platform/video_memory.h"
#include "terminal/tty.h"

namespace terminal {
namespace {

// The console that the exit procedure stops (one terminal, one console).
std::atomic<Console*> activeConsole{nullptr};

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

sigset_t ResizeSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGWINCH);
  return set;
}

}  // namespace

void BlockResizeSignal() {
  sigset_t set = ResizeSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

Console::~Console() { Stop(); }

bool Console::StartOnStandardStreams(std::string& reason) { return Start(STDIN_FILENO, STDOUT_FILENO, reason); }

bool Console::Start(int inputFd, int outputFd, std::string& reason) {
  std::lock_guard lock(stopMutex_);
  if (thread_.joinable()) {
    reason = "the console is already running";
    return false;
  }
  if (!TakeOverTerminal(inputFd, outputFd, reason)) return false;
  inputFd_ = inputFd;
  outputFd_ = outputFd;
  inputIsTerminal_ = isatty(inputFd) != 0;
  inputOpen_ = true;
  decoder_ = KeyDecoder{};
  renderer_ = Renderer{};
  renderer_.UseTrueColour(options_.trueColour.value_or(Renderer::TerminalOffersTrueColour()));
  reportedCapsLock_.reset();
  blinkOn_ = true;
  nextBlinkMs_.reset();
  redraw_ = true;
  bool remote = options_.remoteSession.value_or(CapsLockReader::RemoteSession());
  capsLock_.Open(inputIsTerminal_ ? inputFd : outputFd, options_.ledsDirectory, remote);
  nextCapsPollMs_.reset();
  if (capsLock_.NeedsPolling()) nextCapsPollMs_ = NowMs();

  BlockResizeSignal();
  sigset_t resize = ResizeSignalSet();
  resizeFd_ = signalfd(-1, &resize, SFD_CLOEXEC | SFD_NONBLOCK);

  heldKeys_.clear();
  platform::Video().SetDoorbell(&screenBell_);
  platform::SetKeyRoomDoorbell(&keyRoomBell_);
  platform::SetCapsLockWantedDoorbell(&capsWantedBell_);
  activeConsole = this;
  platform::AddExitProc([] {
    if (Console* console = activeConsole.load()) console->Stop();
  });
  thread_ = std::thread(&Console::Run, this);
  return true;
}

void Console::Stop() {
  std::lock_guard lock(stopMutex_);
  if (!thread_.joinable()) return;
  stopBell_.Ring();
  thread_.join();
  platform::Video().SetDoorbell(nullptr);
  platform::SetKeyRoomDoorbell(nullptr);
  platform::SetCapsLockWantedDoorbell(nullptr);
  if (resizeFd_ >= 0) close(resizeFd_);
  resizeFd_ = -1;
  RestoreTerminal();
  Console* self = this;
  activeConsole.compare_exchange_strong(self, nullptr);
}

void Console::Run() {
  platform::NameThisThread("console");
  Resized();
  for (;;) {
    if (redraw_) Draw();
    int64_t now = NowMs();
    if (!renderer_.HasBlinkingCells()) {
      nextBlinkMs_.reset();
      blinkOn_ = true;
    } else if (!nextBlinkMs_) {
      nextBlinkMs_ = now + BlinkHalfPeriodMs;
    }

    FollowCapsLockWanted(now);
    pollfd fds[6] = {};
    int count = 0;
    fds[count++] = {stopBell_.Fd(), POLLIN, 0};
    fds[count++] = {screenBell_.Fd(), POLLIN, 0};
    fds[count++] = {keyRoomBell_.Fd(), POLLIN, 0};
    fds[count++] = {capsWantedBell_.Fd(), POLLIN, 0};
    int resizeIndex = -1;
    if (resizeFd_ >= 0) {
      resizeIndex = count;
      fds[count++] = {resizeFd_, POLLIN, 0};
    }
    int inputIndex = -1;
    // Keys held back: the terminal is not read until they are queued.
    if (inputOpen_ && heldKeys_.empty()) {
      inputIndex = count;
      fds[count++] = {inputFd_, POLLIN, 0};
    }
    int timeout = -1;  // idle: sleep until something happens
    if (auto wake = NextWakeMs()) timeout = *wake <= now ? 0 : static_cast<int>(*wake - now);
    int ready = poll(fds, static_cast<nfds_t>(count), timeout);
    if (ready < 0 && errno != EINTR) break;
    now = NowMs();

    if (ready > 0) {
      if (fds[0].revents != 0) break;
      if (fds[1].revents != 0) {
        screenBell_.Drain();
        redraw_ = true;
      }
      if (fds[2].revents != 0) {
        keyRoomBell_.Drain();
        QueueKeys();
      }
      if (fds[3].revents != 0) capsWantedBell_.Drain();  // followed at the top of the loop
      if (resizeIndex >= 0 && fds[resizeIndex].revents != 0) {
        signalfd_siginfo info;
        while (read(resizeFd_, &info, sizeof info) > 0) {
        }
        Resized();
      }
      if (inputIndex >= 0 && fds[inputIndex].revents != 0) ReadInput(now);
    }
    Handle(decoder_.Timeout(now));
    if (nextCapsPollMs_ && now >= *nextCapsPollMs_) {
      if (auto on = capsLock_.Poll()) ReportCapsLock(*on, false);
      nextCapsPollMs_.reset();
      if (capsLock_.NeedsPolling()) nextCapsPollMs_ = now + CapsLockReader::PollIntervalMs;
    }
    if (nextBlinkMs_ && now >= *nextBlinkMs_) {
      blinkOn_ = !blinkOn_;
      nextBlinkMs_ = now + BlinkHalfPeriodMs;
      redraw_ = true;
    }
  }
}

void Console::ReadInput(int64_t nowMs) {
  char buffer[4096];
  ssize_t got = read(inputFd_, buffer, sizeof buffer);
  if (got > 0) {
    Handle(decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)), nowMs));
    return;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input. Keys from a pipe have simply run out; a terminal that
  // went away (its window closed) ends the program in order.
  inputOpen_ = false;
  if (inputIsTerminal_) platform::RequestTermination();
}

void Console::Handle(const std::vector<InputEvent>& events) {
  for (const InputEvent& event : events) {
    switch (event.kind) {
      case InputEvent::Kind::Key:
        heldKeys_.push_back(event.key);
        QueueKeys();
        break;
      case InputEvent::Kind::CapsLock:
        if (event.capsLockKnown) {
          ReportCapsLock(event.capsLockOn, true, event.capsLockSwitched);
        } else {
          ForgetKeysCapsLock();
        }
        break;
      case InputEvent::Kind::KittyFlags:
        PushKittyKeyboardFlags();
        decoder_.SetKittyKeyboard(true);
        break;
      case InputEvent::Kind::DeviceAttributes:
        break;
    }
  }
}

// Into the key queue in their order, as far as it has room.
void Console::QueueKeys() {
  while (!heldKeys_.empty()) {
    const PcKey& key = heldKeys_.front();
    bool queued = key.character == 0 ? platform::PushExtendedKey(key.scan) : platform::PushKey(key.character);
    if (!queued) return;
    heldKeys_.pop_front();
  }
}

// Lock states from the keys (kitty) take over from a polled source once
// they have shown the lock on: some terminals speak the protocol but never
// set the lock bit, and their "off" must not fight the polled state.
void Console::ReportCapsLock(bool on, bool fromKeys, bool switched) {
  if (fromKeys && capsLock_.CurrentSource() != CapsLockReader::Source::Kitty) {
    if (on) {
      capsLock_.UseKittyReports();
      nextCapsPollMs_.reset();
    } else if (capsLock_.NeedsPolling()) {
      return;
    }
  }
  if (reportedCapsLock_ == on && !switched) return;
  reportedCapsLock_ = on;
  if (switched) {
    platform::ReportCapsLockSwitched(on);
  } else {
    platform::ReportCapsLock(on);
  }
}

// The keys cannot tell the lock: the flag drops without the lock counting
// as seen off. While a polled source still reads the lock, it knows better.
void Console::ForgetKeysCapsLock() {
  if (capsLock_.CurrentSource() != CapsLockReader::Source::Kitty) return;
  reportedCapsLock_.reset();
  platform::ForgetCapsLock();
}

void Console::Resized() {
  TerminalSize size = SizeOfTerminal(outputFd_);
  // A terminal that does not know its size is taken to fit the screen.
  if (size.columns <= 0 || size.rows <= 0) size = {platform::ScreenColumns, platform::ScreenRows};
  renderer_.Resize(size.columns, size.rows);
  redraw_ = true;
}

void Console::Draw() {
  redraw_ = false;
  platform::Video().TakeDirty();
  std::string frame = renderer_.Frame(TakeSnapshot(platform::Video()), blinkOn_);
  if (!frame.empty()) WriteToTerminal(frame);
}

// A lock that can only be polled is polled only while its flag drives PTT:
// in CW nothing reads it, and twenty wake-ups a second cost battery. While
// it is not read its flag is off, so PTT on a return to SSB waits for a
// fresh reading (at once) rather than taking a stale "on". This is the one
// place that starts and stops the polling: it runs before every wait.
void Console::FollowCapsLockWanted(int64_t nowMs) {
  if (!capsLock_.NeedsPolling()) return;
  bool wanted = platform::CapsLockWanted();
  if (wanted && !nextCapsPollMs_) {
    nextCapsPollMs_ = nowMs;
  } else if (!wanted && nextCapsPollMs_) {
    nextCapsPollMs_.reset();
    reportedCapsLock_.reset();
    platform::ForgetCapsLock();
  }
}

std::optional<int64_t> Console::NextWakeMs() const {
  std::optional<int64_t> wake = decoder_.Deadline();
  for (const auto& other : {nextBlinkMs_, nextCapsPollMs_}) {
    if (other && (!wake || *other < *wake)) wake = other;
  }
  return wake;
}

}  // namespace terminal
