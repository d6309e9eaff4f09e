// A trace of a keying register for tests and measurements: every change
// becomes one line "<CLOCK_MONOTONIC ns> 0x<register> 0x<byte>", for
// example "81234567890 0x3fc 0x03". Dropping the lines on the crash path
// is such a change too, and the keying guardian writes its release of the
// lines as a line of its own ending in " guardian" ("81234567950 0x3fc 0x00
// guardian").
//
// A change is stamped where it happens, often on the timer's tick, and put
// in a ring; the device's writer thread ("trace-writer") formats the lines
// and appends them, so the tick never waits for the disk. Each write(2)
// holds whole lines and the file is opened for appending, so the lines of
// two ports, or of another process that appends to the same file, never
// mix. A write that fails is reported by the next change (Apply), which
// then fails the port; so is a ring the writer has fallen behind with.
//
// The crash path (SafeState) cannot wait for the writer: it takes the file
// over, writes what the ring still holds and then its own line, all with
// async-signal-safe calls, so the trace still ends with the release.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/devices/line_devices.h"
#include "platform/devices/trace_format.h"
#include "platform/fd_io.h"
#include "platform/thread_name.h"

namespace platform {
namespace {

class TraceLine;

// The open traces, for FlushTraceLines.
std::mutex tracesMutex;
std::vector<TraceLine*> traces;

class TraceLine final : public LineDevice {
 public:
  TraceLine(std::string path, uint16_t keyingRegister)
      : path_(std::move(path)), register_(keyingRegister), parallel_(IsParallelRegister(keyingRegister)) {
    std::lock_guard lock(tracesMutex);
    traces.push_back(this);
  }
  ~TraceLine() override {
    {
      std::lock_guard lock(tracesMutex);
      std::erase(traces, this);
    }
    StopWriter();
  }
  TraceLine(const TraceLine&) = delete;
  TraceLine& operator=(const TraceLine&) = delete;

  bool Open(std::string& whyNot) override {
    if (path_.empty()) {
      whyNot = "needs a file name (trace:FILE)";
      return false;
    }
    // A trace tried again after a failure goes on after what it has.
    StopWriter();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_APPEND | (openedBefore_ ? 0 : O_TRUNC);
    fd_ = open(path_.c_str(), flags, 0644);
    if (fd_ < 0) {
      whyNot = "cannot create: " + std::system_category().message(errno);
      return false;
    }
    openedBefore_ = true;
    emergencyFd_ = open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_APPEND | O_NONBLOCK);
    writeError_ = 0;
    stop_ = false;
    takenOver_ = false;
    writer_ = std::thread(&TraceLine::WriteLines, this);
    writing_ = true;
    return true;
  }

  // Never blocks: the change goes into the ring.
  bool Apply(uint8_t registerValue, std::string& whyNot) override {
    if (int error = writeError_.load(std::memory_order_acquire)) {
      whyNot = "cannot write: " + std::system_category().message(error);
      return false;
    }
    uint64_t pushed = pushed_.load(std::memory_order_relaxed);
    if (pushed - written_.load(std::memory_order_acquire) >= ring_.size()) {
      whyNot = "cannot write: the trace writer has fallen behind";
      return false;
    }
    ring_[pushed % ring_.size()] = {MonotonicNanoseconds(), registerValue};
    pushed_.store(pushed + 1, std::memory_order_release);
    last_.store(registerValue);
    Wake();
    return true;
  }

  // The lines dropped as a port drops them, recorded when that changes
  // them. Async-signal-safe, and it never blocks: the writer is held back
  // while it runs (after the write it may be in, waited for a short while at
  // most), what the ring still holds goes first, then the release, both
  // through a descriptor of the crash path's own that does not wait for a
  // reader (a trace into a pipe). With a writer stuck in its write, or a
  // reader that does not keep up, the release is not recorded: it would
  // come before lines it follows.
  void SafeState() override {
    int last = last_.load();
    if (last < 0 || emergencyFd_ < 0) return;
    uint8_t released = Released(static_cast<uint8_t>(last));
    if (released == last) return;
    takenOver_.store(true, std::memory_order_seq_cst);
    // The system's own clock: the program's may be a test's, standing still.
    int64_t patience = RealMonotonicNanoseconds() + 20'000'000;
    while (writerWriting_.load(std::memory_order_seq_cst) && RealMonotonicNanoseconds() < patience) {
    }
    char line[TraceLineSize];
    bool caughtUp = false;
    if (!writerWriting_.load(std::memory_order_seq_cst)) {
      // Line by line: a line is shorter than a pipe's atomic write, so a
      // reader that does not keep up makes it fail whole, and the writer
      // goes on from there.
      uint64_t pushed = pushed_.load(std::memory_order_acquire);
      uint64_t next = written_.load(std::memory_order_acquire);
      for (; next < pushed; ++next) {
        const Change& change = ring_[next % ring_.size()];
        std::size_t length = FormatTraceLine(line, change.nanoseconds, register_, change.value, "");
        if (!WriteAll(emergencyFd_, std::string_view(line, length))) break;
      }
      written_.store(next, std::memory_order_release);
      caughtUp = next == pushed;
    }
    // The release only after everything before it, or the trace would not
    // end with it.
    if (caughtUp) {
      (void)WriteAll(emergencyFd_,
                     std::string_view(line, FormatTraceLine(line, MonotonicNanoseconds(), register_, released, "")));
    }
    last_.store(released);
    takenOver_.store(false, std::memory_order_seq_cst);
  }

  // The guardian releases the lines of the register as the port's power-on
  // value has them.
  GuardedLine Guarded() const override {
    return {fd_, GuardedKind::Trace, register_, Released(parallel_ ? ParallelPowerOn : 0x00)};
  }

  std::string Describe() const override { return "trace:" + path_; }

  // Waits until every change applied so far is in the file (or failed).
  void Flush() {
    for (;;) {
      uint64_t written = written_.load(std::memory_order_acquire);
      if (written == pushed_.load(std::memory_order_acquire) || !writing_.load()) return;
      written_.wait(written, std::memory_order_acquire);
    }
  }

 private:
  struct Change {
    int64_t nanoseconds;
    uint8_t value;
  };
  static constexpr std::size_t RingSize = 4096;
  static constexpr std::size_t LinesPerWrite = 64;

  void Wake() {
    wake_.fetch_add(1, std::memory_order_release);
    wake_.notify_one();
  }

  void StopWriter() {
    if (writer_.joinable()) {
      stop_ = true;
      Wake();
      writer_.join();
      writing_ = false;
    }
    if (fd_ >= 0) close(std::exchange(fd_, -1));
    if (emergencyFd_ >= 0) close(std::exchange(emergencyFd_, -1));
  }

  static int64_t RealMonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  }
  static bool IsParallelRegister(uint16_t keyingRegister) {
    for (int number = 1; number <= 3; ++number) {
      if (KeyingRegister(PortKind::Lpt, number) == keyingRegister) return true;
    }
    return false;
  }
  // Serial: DTR (bit 0) and RTS (bit 1) down. Parallel: SELECT IN (bit 3)
  // and AUTO FEED (bit 1) set, STROBE (bit 0) at its idle level.
  uint8_t Released(uint8_t value) const {
    return parallel_ ? static_cast<uint8_t>((value | 0x0A) & ~0x01) : static_cast<uint8_t>(value & ~0x03);
  }
  static constexpr uint8_t ParallelPowerOn = 0x0C;

  void WriteLines() {
    NameThisThread("trace-writer");
    for (;;) {
      uint32_t seen = wake_.load(std::memory_order_acquire);
      uint64_t written = written_.load(std::memory_order_relaxed);
      uint64_t pushed = pushed_.load(std::memory_order_acquire);
      if (written == pushed) {
        if (stop_.load(std::memory_order_acquire)) return;
        wake_.wait(seen, std::memory_order_acquire);
        continue;
      }
      uint64_t end = std::min(pushed, written + LinesPerWrite);
      std::string text;
      for (uint64_t i = written; i < end; ++i) {
        const Change& change = ring_[i % ring_.size()];
        char line[TraceLineSize];
        text.append(line, FormatTraceLine(line, change.nanoseconds, register_, change.value, ""));
      }
      // The crash path has the file, or has written these lines itself while
      // they were being formatted: they are not written again.
      writerWriting_.store(true, std::memory_order_seq_cst);
      if (takenOver_.load(std::memory_order_seq_cst) || written_.load(std::memory_order_seq_cst) != written) {
        writerWriting_.store(false, std::memory_order_release);
        std::this_thread::yield();
        continue;
      }
      // After a failure the lines are dropped: the port fails at its next change.
      if (writeError_.load(std::memory_order_relaxed) == 0 && !WriteAll(fd_, text)) {
        writeError_.store(errno, std::memory_order_release);
      }
      written_.store(end, std::memory_order_release);
      writerWriting_.store(false, std::memory_order_release);
      written_.notify_all();
    }
  }

  std::string path_;
  uint16_t register_;
  bool parallel_;
  int fd_ = -1;
  int emergencyFd_ = -1;  // the crash path's own, which never waits for a reader
  bool openedBefore_ = false;
  std::atomic<int> last_{-1};  // the register as last written; -1 before
  std::atomic<bool> takenOver_{false};      // the crash path writes the file now
  std::atomic<bool> writerWriting_{false};  // the writer is between its check and its write

  // The ring: Apply (one caller at a time, under the ports' device mutex)
  // adds at pushed_, the writer takes from written_.
  std::array<Change, RingSize> ring_{};
  std::atomic<uint64_t> pushed_{0};
  std::atomic<uint64_t> written_{0};
  std::atomic<uint32_t> wake_{0};
  std::atomic<bool> stop_{false};
  std::atomic<int> writeError_{0};
  std::thread writer_;
  std::atomic<bool> writing_{false};  // writer_ runs (for Flush on another thread)
};

}  // namespace

std::unique_ptr<LineDevice> MakeTraceLine(const std::string& path, uint16_t keyingRegister) {
  return std::make_unique<TraceLine>(path, keyingRegister);
}

void FlushTraceLines() {
  std::lock_guard lock(tracesMutex);
  for (TraceLine* trace : traces) trace->Flush();
}

}  // namespace platform
