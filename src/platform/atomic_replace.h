#pragma once
// A file recreated whole or not at all, the one way the platform replaces a
// file: the new bytes go to a hidden temporary file beside it
// ("." NAME ".new", with the old file's permissions); Commit() syncs it,
// renames it over the file and syncs the directory, so that a crash or a
// full disk never leaves a cut file behind. Dropped without Commit(), the
// temporary file is removed and the old file stays as it was.
//
// Failures come back as the errno value (0: done).
#include <cstddef>
#include <string>

namespace platform {

class AtomicReplace {
 public:
  AtomicReplace() = default;
  AtomicReplace(AtomicReplace&& other) noexcept;
  AtomicReplace& operator=(AtomicReplace&&) = delete;
  ~AtomicReplace() { Abandon(); }

  // Starts the temporary file for the file called name in the directory
  // (an open descriptor or AT_FDCWD, kept open by the caller until the
  // end). EISDIR: name is a directory.
  int Begin(int directoryFd, const std::string& name);
  int Write(const void* data, std::size_t size);
  int Commit();
  // Removes the temporary file; the old file stays.
  void Abandon();
  bool Active() const { return fd_ >= 0; }

 private:
  int directoryFd_ = 0;
  int fd_ = -1;
  std::string name_;
  std::string tempName_;
};

}  // namespace platform
