// A trace of a keying register for tests and measurements: every change
// becomes one line "<CLOCK_MONOTONIC ns> 0x<register> 0x<byte>", for
// example "81234567890 0x3fc 0x03".
//
// A change is stamped where it happens, often on the timer's tick, and put
// in a ring; the device's writer thread ("trace-writer") formats the lines
// and appends them, so the tick never waits for the disk. Each write(2)
// holds whole lines and the file is opened for appending, so the lines of
// two ports, or of another process that appends to the same file, never
// mix. A write that fails is reported by the next change (Apply), which
// then fails the port; so is a ring the writer has fallen behind with.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/devices/line_devices.h"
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
  TraceLine(std::string path, uint16_t keyingRegister) : path_(std::move(path)), register_(keyingRegister) {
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
    writeError_ = 0;
    stop_ = false;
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
    Wake();
    return true;
  }

  // A trace has no lines to drop.
  void SafeState() override {}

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
  }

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
        char line[64];
        int length = std::snprintf(line, sizeof line, "%lld 0x%x 0x%02x\n", static_cast<long long>(change.nanoseconds),
                                   static_cast<unsigned>(register_), static_cast<unsigned>(change.value));
        text.append(line, static_cast<std::size_t>(length));
      }
      // After a failure the lines are dropped: the port fails at its next change.
      if (writeError_.load(std::memory_order_relaxed) == 0 && !WriteAll(fd_, text)) {
        writeError_.store(errno, std::memory_order_release);
      }
      written_.store(end, std::memory_order_release);
      written_.notify_all();
    }
  }

  std::string path_;
  uint16_t register_;
  int fd_ = -1;
  bool openedBefore_ = false;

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
