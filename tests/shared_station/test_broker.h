#pragma once
// A real mosquitto for one test: its own configuration, persistence
// directory and free localhost port, started and stopped (or killed) by the
// test, and always gone when the test ends, failed or not.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace shared_station::testing {

class TestBroker {
 public:
  TestBroker();
  ~TestBroker();
  TestBroker(const TestBroker&) = delete;
  TestBroker& operator=(const TestBroker&) = delete;

  // Whether mosquitto is installed (tests skip without it).
  static bool Installed();

  // More lines for mosquitto.conf (password_file, TLS files, ...).
  void AddConfig(const std::string& lines);
  // Starts it (on the same port as before after a stop) and waits until it
  // takes connections. False with the reason in Log() when it does not come up.
  bool Start();
  // SIGTERM: mosquitto saves what it holds and ends.
  void Stop();
  // SIGKILL: what it did not save yet is lost.
  void Kill();
  bool Running() const { return pid_ > 0; }

  int Port() const { return port_; }
  std::string Address() const;  // mqtt://127.0.0.1:PORT
  const std::string& Directory() const { return directory_; }
  std::string Log() const;

 private:
  void Wait();

  std::string directory_;
  std::string extra_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// Runs a shell command in the directory; true when it exits with 0.
bool RunIn(const std::string& directory, const std::string& command);

}  // namespace shared_station::testing
