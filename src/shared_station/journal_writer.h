#pragma once
// Appends to NAME.STN on a thread of its own, so that the foreground hands
// over what arrived and never waits for the disk. Entries handed over while
// a write is on the disk go together with the next sync.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/side_files.h"

namespace shared_station {

class JournalWriter {
 public:
  // Called on the writer's thread when a write fails (once until one
  // succeeds again); what failed stays queued and is tried again with the
  // next entries.
  using FailureReport = std::function<void(const std::string& reason)>;

  JournalWriter() = default;
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;
  ~JournalWriter();

  bool Start(std::string fileName, FailureReport report, std::string& error);
  // Any thread; never blocks on the disk.
  void Write(std::string entries);
  // Writes what is queued (one last try) and stops the thread.
  void Stop();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string queued_;
  bool stopping_ = false;
  bool waitForMore_ = false;  // the last write failed: try again with the next entries
  bool reported_ = false;     // the failure was reported
  platform::SideFileAppender file_;
  FailureReport report_;
  std::thread thread_;
};

}  // namespace shared_station
