#include "radio/radio.h"

#include <cmath>
#include <memory>

#include "radio/device_link.h"
#include "radio/hamlib_devices.h"
#include "radio/radio_view.h"
#include "radio/rig_control.h"
#include "radio/rig_follow.h"
#include "radio_data/band_plan.h"

namespace radio {
namespace {

constexpr std::chrono::milliseconds RigPollInterval{200};
constexpr std::chrono::milliseconds RotatorPollInterval{500};
// A turn has ended when the antenna is this close to the commanded azimuth,
// or has not moved for this many polls (a limit, an obstacle, another
// program's stop).
constexpr double ArrivedWithinDegrees = 1.5;
constexpr int StillPollsEndATurn = 8;
constexpr double MovedDegrees = 0.05;

enum Slot { TuneSlot = 0, ModeSlot = 1, ReadSlot = 2, RotatorSlot = 0 };

// The rig on its thread: readings that changed go to the foreground, from
// the first good reading of a connection on (which comes with the news
// that the rig works).
class RigOnThread final : public PolledDevice {
 public:
  RigOnThread(const DeviceAddress& address, std::shared_ptr<EventGate> gate) : rig_(address), gate_(std::move(gate)) {}

  DeviceResult Open() override {
    working_ = false;
    lastHz_ = -1;
    lastMode_.clear();
    return rig_.Open();
  }
  void Close() override { rig_.Close(); }
  DeviceResult Poll() override { return Read(); }
  void Opened(bool afterFailure) override {
    working_ = true;
    gate_->Post([afterFailure, hz = lastHz_, mode = lastMode_] {
      RigOpened(afterFailure);
      RigRead(hz, mode);
    });
  }
  void Failed(const std::string& reason, bool wasWorking) override {
    gate_->Post([reason, wasWorking] { RigFailed(reason, wasWorking); });
  }

  // The commands carry their number back once the rig has taken or refused them.
  DeviceResult Tune(int64_t hz, int command) {
    DeviceResult result = rig_.Tune(hz);
    if (result.kind == DeviceResult::Kind::Refused) {
      gate_->Post([hz] { RigRefused("to tune " + NoticeMegahertz(hz) + " MHz"); });
    }
    if (!result.LinkFailed()) gate_->Post([command] { RigCommandCarried(command); });
    return result;
  }
  DeviceResult SetMode(const std::string& mode, int command) {
    DeviceResult result = rig_.SetMode(mode);
    if (result.kind == DeviceResult::Kind::Refused) gate_->Post([mode] { RigRefused("the mode " + mode); });
    if (!result.LinkFailed()) gate_->Post([command] { RigCommandCarried(command); });
    return result;
  }
  // A reading at once for the contact just completed.
  DeviceResult ReadForContact(int band, int contact) {
    DeviceResult result = Read();
    if (result.Ok()) gate_->Post([band, contact, hz = lastHz_] { RigReadForContact(band, contact, hz); });
    return result;
  }

 private:
  DeviceResult Read() {
    int64_t hz = 0;
    std::string mode;
    DeviceResult result = rig_.Read(hz, mode);
    if (!result.Ok()) return result;
    bool changed = hz != lastHz_ || mode != lastMode_;
    lastHz_ = hz;
    lastMode_ = mode;
    if (working_ && changed) gate_->Post([hz, mode] { RigRead(hz, mode); });
    return result;
  }

  HamlibRig rig_;
  std::shared_ptr<EventGate> gate_;
  bool working_ = false;
  int64_t lastHz_ = -1;
  std::string lastMode_;
};

// The rotator on its thread: headings that changed go to the foreground
// (from the first good reading of a connection on), and the end of a turn.
class RotatorOnThread final : public PolledDevice {
 public:
  RotatorOnThread(const DeviceAddress& address, std::shared_ptr<EventGate> gate)
      : rotator_(address), gate_(std::move(gate)) {}

  DeviceResult Open() override {
    working_ = false;
    first_ = true;
    turning_ = false;
    return rotator_.Open(limits_);
  }
  void Close() override { rotator_.Close(); }
  DeviceResult Poll() override {
    double azimuth = 0, elevation = 0;
    DeviceResult result = rotator_.Read(azimuth, elevation);
    if (!result.Ok()) return result;
    bool moved = first_ || std::fabs(azimuth - azimuth_) >= MovedDegrees || std::fabs(elevation - elevation_) >= MovedDegrees;
    first_ = false;
    azimuth_ = azimuth;
    elevation_ = elevation;
    if (working_ && moved) gate_->Post([azimuth, elevation] { RotatorRead(azimuth, elevation); });
    if (turning_) {
      stillPolls_ = moved ? 0 : stillPolls_ + 1;
      if (std::fabs(azimuth - commanded_) <= ArrivedWithinDegrees || stillPolls_ >= StillPollsEndATurn) EndTurn();
    }
    return result;
  }
  void Opened(bool afterFailure) override {
    working_ = true;
    gate_->Post([limits = limits_, afterFailure, azimuth = azimuth_, elevation = elevation_] {
      RotatorOpened(limits, afterFailure);
      RotatorRead(azimuth, elevation);
    });
  }
  // A turn under way ends in the view with the failure.
  void Failed(const std::string& reason, bool wasWorking) override {
    gate_->Post([reason, wasWorking] { RotatorFailed(reason, wasWorking); });
  }

  DeviceResult Turn(int turn, double azimuth, double elevation) {
    DeviceResult result = rotator_.Turn(azimuth, elevation);
    if (result.Ok()) {
      turning_ = true;
      turn_ = turn;
      commanded_ = azimuth;
      stillPolls_ = 0;
    } else {
      gate_->Post([turn] { RotatorTurnEnded(turn); });
      if (result.kind == DeviceResult::Kind::Refused) {
        gate_->Post([azimuth] { RotatorRefused("to turn to " + std::to_string(static_cast<int>(std::lround(azimuth))) + "\xF8"); });
      }
    }
    return result;
  }
  DeviceResult Stop() {
    turning_ = false;
    return rotator_.Stop();
  }

 private:
  void EndTurn() {
    turning_ = false;
    gate_->Post([turn = turn_] { RotatorTurnEnded(turn); });
  }

  HamlibRotator rotator_;
  std::shared_ptr<EventGate> gate_;
  RotatorLimits limits_;
  bool working_ = false;
  bool first_ = true;
  double azimuth_ = 0, elevation_ = 0;
  bool turning_ = false;
  int turn_ = 0;
  double commanded_ = 0;
  int stillPolls_ = 0;
};

struct Radio {
  RadioConfig config;
  std::shared_ptr<EventGate> gate;
  RigOnThread* rig = nullptr;  // owned by rigLink, used only by its commands
  std::unique_ptr<DeviceLink> rigLink;
  RotatorOnThread* rotator = nullptr;
  std::unique_ptr<DeviceLink> rotatorLink;
};

// Never destroyed, so that the end of the program joins no thread by
// surprise: Stop joins the device threads that end in time, and a program
// whose device is still stuck in a call ends without destroying its statics
// (DeviceThreadsJoined).
Radio& TheRadio() {
  static Radio* station = new Radio;
  return *station;
}

void ForgetLinks() {
  Radio& s = TheRadio();
  s.rig = nullptr;
  s.rotator = nullptr;
  s.rigLink.reset();
  s.rotatorLink.reset();
}

}  // namespace

void Configure(RadioConfig config) {
  Stop(std::chrono::milliseconds(0));
  ForgetLinks();
  TheRadio().config = std::move(config);
  ResetViews();
  ResetFollow();
  ResetRigControl();
}

const RadioConfig& Configuration() { return TheRadio().config; }
bool HasRig() { return TheRadio().config.rig.has_value(); }
bool HasRotator() { return TheRadio().config.rotator.has_value(); }

void Start() {
  Radio& s = TheRadio();
  Stop(std::chrono::milliseconds(0));
  ForgetLinks();
  s.gate = std::make_shared<EventGate>();
  if (s.config.rig) {
    auto rig = std::make_unique<RigOnThread>(*s.config.rig, s.gate);
    s.rig = rig.get();
    s.rigLink = std::make_unique<DeviceLink>("rig", std::move(rig), RigPollInterval);
    s.rigLink->Start();
  }
  if (s.config.rotator) {
    auto rotator = std::make_unique<RotatorOnThread>(*s.config.rotator, s.gate);
    s.rotator = rotator.get();
    s.rotatorLink = std::make_unique<DeviceLink>("rotator", std::move(rotator), RotatorPollInterval);
    s.rotatorLink->Start();
  }
}

bool Stop(std::chrono::milliseconds wait) {
  Radio& s = TheRadio();
  if (s.gate) s.gate->Close();
  bool ended = true;
  if (s.rigLink) ended = s.rigLink->Stop(wait) && ended;
  if (s.rotatorLink) ended = s.rotatorLink->Stop(wait) && ended;
  return ended;
}

bool DeviceThreadsJoined() {
  const Radio& s = TheRadio();
  return !(s.rigLink && s.rigLink->ThreadRunning()) && !(s.rotatorLink && s.rotatorLink->ThreadRunning());
}

bool TuneRig(int64_t rigHz, int command) {
  Radio& s = TheRadio();
  if (!s.rigLink) return false;
  RigOnThread* rig = s.rig;
  return s.rigLink->Submit(TuneSlot, [rig, rigHz, command] { return rig->Tune(rigHz, command); });
}

bool SetRigMode(std::string_view rigMode, int command) {
  Radio& s = TheRadio();
  if (!s.rigLink) return false;
  RigOnThread* rig = s.rig;
  return s.rigLink->Submit(ModeSlot, [rig, mode = std::string(rigMode), command] { return rig->SetMode(mode, command); });
}

bool ReadRigForContact(int band, int contact) {
  Radio& s = TheRadio();
  if (!s.rigLink) return false;
  RigOnThread* rig = s.rig;
  return s.rigLink->Submit(ReadSlot, [rig, band, contact] { return rig->ReadForContact(band, contact); });
}

bool TurnRotator(int turn, double azimuth, double elevation) {
  Radio& s = TheRadio();
  if (!s.rotatorLink) return false;
  RotatorOnThread* rotator = s.rotator;
  return s.rotatorLink->Submit(RotatorSlot,
                               [rotator, turn, azimuth, elevation] { return rotator->Turn(turn, azimuth, elevation); });
}

bool StopRotator() {
  Radio& s = TheRadio();
  if (!s.rotatorLink) return false;
  RotatorOnThread* rotator = s.rotator;
  return s.rotatorLink->Submit(RotatorSlot, [rotator] { return rotator->Stop(); });
}

}  // namespace radio
