#pragma once
// Files beside the contest's own that a failure must never end the program
// for: what the other positions of a station sent (it can be had again from
// the broker), and the broker's password file named on the command line.
// Every routine answers with false and the reason instead of a run-time
// error, and may run on any thread.
//
// Side files live in the working directory under DOS names (found whatever
// their case, created in upper case). They are written with the same care as
// the contest's files: appends are synced, and a file that is recreated is
// written to a temporary file, synced and renamed over the old one.
#include <string>
#include <string_view>

namespace platform {

// The whole file; empty bytes (and true) when there is no such file.
bool ReadSideFile(std::string_view name, std::string& bytes, std::string& error);

// Recreates the file with these bytes, safely.
bool ReplaceSideFile(std::string_view name, std::string_view bytes, std::string& error);

// A side file kept open for appending, each append on the disk before it
// returns. One thread uses one appender.
class SideFileAppender {
 public:
  SideFileAppender() = default;
  SideFileAppender(const SideFileAppender&) = delete;
  SideFileAppender& operator=(const SideFileAppender&) = delete;
  ~SideFileAppender();

  // Opens the file (created when missing) at its end.
  bool Open(std::string_view name, std::string& error);
  bool Append(std::string_view bytes, std::string& error);
  void Close();

 private:
  int fd_ = -1;
  std::string name_;
};

// A file named on the command line that only its owner may read, such as a
// password: refused, before anything is read, when it is a symbolic link or
// not a regular file, when it belongs to another user, or when its group or
// others may read or write it. The reason never holds the contents.
bool ReadOwnerOnlyFile(const std::string& path, std::string& contents, std::string& error);

}  // namespace platform
