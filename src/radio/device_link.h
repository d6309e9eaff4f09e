#pragma once
// One device (the rig, the rotator) on a thread of its own. The thread
// opens it, gives it the foreground's commands and polls it at its rate;
// when it fails it is closed and opened again, half a second later at
// first, then twice as long each time up to 8 s. The device works again
// only once it has given a good reading: a connection that opens and then
// fails every reading is no return, and the wait before the next try goes
// on growing. The foreground never waits for the device: commands are
// queued (the latest of each kind wins), and what the device learns goes
// to the foreground as events.
//
// The thread is always joined: by Stop once it has ended, or by the
// destructor, which waits for a call under way to return (a device's
// calls all have a timeout). So no device thread outlives its link; at
// the program's end the caller learns from Stop whether one is still in a
// call (see radio.h).
//
//   opening --ok--> open: commands, then a poll when due --failure--> opening (after the backoff)
//   opening --failure--> opening (after the backoff)
//   open --first good poll--> working (Opened; the backoff starts again at 0.5 s)
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/foreground_events.h"
#include "radio/device_result.h"

namespace radio {

// The device's side of the link; every call comes from the device's thread.
class PolledDevice {
 public:
  virtual ~PolledDevice() = default;
  virtual DeviceResult Open() = 0;
  virtual void Close() = 0;
  // Reads the device and reports what changed once it works (after Opened).
  virtual DeviceResult Poll() = 0;
  // The link's news, once each: working (the first good poll of the first
  // connection, or of one after a failure), and failed (the first failure
  // of a run of them; wasWorking: a good poll came before it).
  virtual void Opened(bool afterFailure) = 0;
  virtual void Failed(const std::string& reason, bool wasWorking) = 0;
};

// Events of the device threads reach the foreground through a gate that
// closes when the station stops: nothing posted after that runs.
class EventGate {
 public:
  void Post(platform::ForegroundEvent event);
  void Close();

 private:
  std::mutex mutex_;
  bool closed_ = false;
};

class DeviceLink {
 public:
  using Command = std::function<DeviceResult()>;  // runs on the device's thread
  static constexpr int CommandSlots = 3;

  // threadName: what top -H and a debugger show ("rig", "rotator").
  DeviceLink(std::string threadName, std::unique_ptr<PolledDevice> device, std::chrono::milliseconds pollInterval);
  // Stops the thread and joins it, waiting for a call under way.
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  void Start();
  // Tells the thread to end and waits at most wait for it; true when it has
  // ended and is joined (or never ran). A device stuck in a call keeps its
  // thread until the call returns: Stop may be called again.
  bool Stop(std::chrono::milliseconds wait);
  // A thread was started and is not joined yet.
  bool ThreadRunning() const { return thread_.joinable(); }
  // Puts the command in its slot (0 .. CommandSlots - 1), replacing one
  // still waiting there; dropped while the device is not open (false). A
  // command still waiting when the device fails is dropped too.
  bool Submit(int slot, Command command);

 private:
  struct Shared;
  static void Run(const std::shared_ptr<Shared>& shared);
  std::string threadName_;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace radio
