#include "shared_station/journal_writer.h"

#include <utility>

#include "platform/thread_name.h"

namespace shared_station {

JournalWriter::~JournalWriter() { Stop(); }

bool JournalWriter::Start(std::string fileName, FailureReport report, std::string& error) {
  Stop();
  if (!file_.Open(fileName, error)) return false;
  report_ = std::move(report);
  stopping_ = false;
  thread_ = std::thread([this] {
    platform::NameThisThread("journal");
    Run();
  });
  return true;
}

void JournalWriter::Write(std::string entries) {
  if (entries.empty()) return;
  {
    std::lock_guard lock(mutex_);
    queued_ += entries;
    waitForMore_ = false;
  }
  changed_.notify_all();
}

void JournalWriter::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  file_.Close();
}

void JournalWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || (!queued_.empty() && !waitForMore_); });
    if (queued_.empty()) return;  // stopping, nothing left
    std::string batch = std::exchange(queued_, {});
    lock.unlock();
    std::string error;
    bool written = file_.Append(batch, error);
    lock.lock();
    if (written) {
      reported_ = false;
    } else {
      // Kept for the next try, in front of what came meanwhile; tried again
      // when more arrives (or once more at the stop).
      queued_.insert(0, batch);
      waitForMore_ = true;
      if (!reported_ && report_) {
        reported_ = true;
        lock.unlock();
        report_(error);
        lock.lock();
      }
    }
    if (stopping_ && (queued_.empty() || !written)) return;
  }
}

}  // namespace shared_station
