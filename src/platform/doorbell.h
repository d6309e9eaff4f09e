#pragma once
// A wake-up for a thread that sleeps in poll(): Ring() from any thread,
// the sleeper polls Fd() and calls Drain() when it woke.
namespace platform {

class Doorbell {
 public:
  Doorbell();
  ~Doorbell();
  Doorbell(const Doorbell&) = delete;
  Doorbell& operator=(const Doorbell&) = delete;

  void Ring();
  void Drain();
  int Fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace platform
