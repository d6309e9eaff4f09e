#pragma once
// A position of a station in a process of its own (position_driver), in a
// contest directory of its own, talked to line by line. It is killed when
// the test ends, whether it failed or not; its directory stays for a
// restart and goes with the test's StationDirectories.
#include <sys/types.h>

#include <string>
#include <vector>

namespace shared_station::testing {

class PositionProcess {
 public:
  // More options for the logger go in extra (--net-auth=FILE, ...).
  PositionProcess(std::string directory, std::string brokerAddress, std::string position,
                  std::vector<std::string> extra = {});
  ~PositionProcess();
  PositionProcess(const PositionProcess&) = delete;
  PositionProcess& operator=(const PositionProcess&) = delete;

  // More options for the driver (--rig=1, --writes-fail), before Start.
  void AddOptions(const std::vector<std::string>& options) { extra_.insert(extra_.end(), options.begin(), options.end()); }
  // Starts the process; false when it does not come up.
  bool Start();
  // Start in two steps, so that several positions start together.
  bool Launch();
  bool WaitReady();
  // One command, its one-line answer ("" when the process went away).
  std::string Ask(const std::string& command);
  // Ask in two steps, so that several positions work at once.
  bool Send(const std::string& command);
  std::string Answer() { return ReadLine(); }
  std::vector<std::string> Screen();
  // Types keys the way the driver names them, then waits for the position
  // to be idle.
  void Keys(const std::string& keys);
  void Type(const std::string& text);
  // One contact from the call field: call, reports as they are, serial, locator.
  void LogContact(const std::string& call, const std::string& serial, const std::string& locator);
  // The cells when they read as expected (or what they read after a while).
  std::string WaitCells(int column, int row, const std::string& expected);
  // The station state once the position holds that many contacts of the
  // others, is in step and holds all they announced.
  std::string WaitStation(int contacts);
  bool Quit();
  // Quits, answering Y when asked whether to leave without saving; the
  // exit code (-1 when it did not end).
  int QuitAnyway();
  void Kill();  // SIGKILL
  bool Running() const { return pid_ > 0; }
  // Whether the process is still there (it has not ended by itself).
  bool Alive();
  const std::string& Directory() const { return directory_; }

 private:
  std::string ReadLine();

  std::string directory_;
  std::string address_;
  std::string position_;
  std::vector<std::string> extra_;
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
};

// Temporary contest directories for the positions of a test, each with the
// same TEST.PAR (band given) and DEFAULT.SET; removed at the end.
class StationDirectories {
 public:
  StationDirectories() = default;
  ~StationDirectories();
  std::string Make(int band);

 private:
  std::vector<std::string> made_;
};

}  // namespace shared_station::testing
