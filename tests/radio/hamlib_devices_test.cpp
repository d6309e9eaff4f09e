// Hamlib's dummy rig and rotator (model 1) in this process, through the
// station's own wrappers; a device node that is not there, and models that
// need one named.
#include <gtest/gtest.h>

#include <chrono>

#include "harness/wait_until.h"
#include "radio/device_check.h"
#include "radio/hamlib_devices.h"
#include "radio/hamlib_library.h"

namespace radio {
namespace {

TEST(HamlibRig, TheDummyRigIsReadTunedAndSwitched) {
  // The address holds the model, the path, the baud rate and whether a daemon is meant; the dummy
  // needs the model alone.
  HamlibRig rig({1, "", 0, false});
  ASSERT_TRUE(rig.Open().Ok());
  int64_t hz = 0;
  std::string mode;
  ASSERT_TRUE(rig.Read(hz, mode).Ok());
  EXPECT_EQ(hz, 145'000'000) << "the dummy's own start";
  EXPECT_EQ(mode, "FM");
  ASSERT_TRUE(rig.Tune(432'200'000).Ok());
  ASSERT_TRUE(rig.SetMode("CW").Ok());
  ASSERT_TRUE(rig.Read(hz, mode).Ok());
  EXPECT_EQ(hz, 432'200'000);
  EXPECT_EQ(mode, "CW");
  // A mode name the rig does not know is refused, which is a different kind of result from the
  // failed link of a missing device.
  EXPECT_EQ(rig.SetMode("NOSUCH").kind, DeviceResult::Kind::Refused);
  rig.Close();
  ASSERT_TRUE(rig.Open().Ok()) << "opened again after a close";
}

TEST(HamlibRig, ADeviceNodeThatIsNotThereFailsToOpen) {
  // A model that works through a serial port, so opening it has to reach the missing node.
  HamlibRig rig({1035, "/dev/zentclog-no-such-device", 38400, false});
  DeviceResult result = rig.Open();
  EXPECT_TRUE(result.LinkFailed());
  EXPECT_EQ(result.reason, "no such device") << "not Hamlib's \"I/O error\"";
}

TEST(DeviceCheck, AModelOnASerialPortNeedsItsDeviceNamed) {
  // An absent rig or rotator is not checked. A baud rate does not replace the path: 1035 with
  // 38400 and no device is still turned down, while models 1 and 4 pass with an empty path. An
  // unknown model is turned down even when a path is given.
  struct Case {
    std::optional<DeviceAddress> rig, rotator;
    std::string error;  // empty: accepted
  } cases[] = {
      {DeviceAddress{1035, "", 0, false}, {},
       "--rig=1035: the rig (Yaesu FT-991) is on a serial or parallel port: name its device, for example "
       "--rig=1035:/dev/ttyUSB0 (without one Hamlib opens /dev/ttyS0)"},
      {DeviceAddress{1035, "", 38400, false}, {}, "--rig=1035: the rig (Yaesu FT-991)"},
      {DeviceAddress{1035, "/dev/ttyUSB1", 38400, false}, {}, ""},
      {DeviceAddress{1, "", 0, false}, DeviceAddress{1, "", 0, false}, ""},
      {DeviceAddress{4, "", 0, false}, {}, ""},  // FLRig, over the network: its own default
      {DeviceAddress{2, "localhost:4532", 0, true}, DeviceAddress{2, "localhost:4533", 0, true}, ""},
      {{}, DeviceAddress{601, "", 0, false}, "--rot=601: the rotator (Yaesu GS-232A)"},
      {{}, DeviceAddress{601, "/dev/ttyUSB2", 0, false}, ""},
      {DeviceAddress{999999, "/dev/ttyUSB1", 0, false}, {}, "--rig: Hamlib has no rig model 999999 (see --list-rigs)"},
      {{}, DeviceAddress{999999, "", 0, false}, "--rot: Hamlib has no rotator model 999999 (see --list-rots)"},
  };
  for (const Case& c : cases) {
    RadioConfig config;
    config.rig = c.rig;
    config.rotator = c.rotator;
    std::string error;
    bool ok = CheckStationDevices(config, error);
    // Names the case in a failure by its models, for example "1035/-" for a rig without a rotator.
    std::string what = (c.rig ? std::to_string(c.rig->model) : "-") + "/" + (c.rotator ? std::to_string(c.rotator->model) : "-");
    EXPECT_EQ(ok, c.error.empty()) << what << ": " << error;
    // Compares as many characters as the case gives, so a case may hold just the start of the
    // message. For an accepted case this compares nothing, and the check above decides.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << what;
  }
}

TEST(HamlibRotator, TheDummyRotatorHasItsModelsLimitsAndTurnsUntilStopped) {
  HamlibRotator rotator({1, "", 0, false});
  RotatorLimits limits;
  ASSERT_TRUE(rotator.Open(limits).Ok());
  // From -180 to 450 is 630 degrees, so many bearings can be reached at two positions.
  EXPECT_EQ(limits.minAzimuth, -180);
  EXPECT_EQ(limits.maxAzimuth, 450);
  // Neither is a value the dummy starts with, so a Read that left the azimuth alone would fail the
  // check for 0.
  double azimuth = -1, elevation = -1;
  ASSERT_TRUE(rotator.Read(azimuth, elevation).Ok());
  EXPECT_EQ(azimuth, 0);
  // A second dummy turns beside it and is never stopped: the dummies move
  // with the time that passes, so its move is the sign that the stopped one
  // had the time to move too.
  HamlibRotator control({1, "", 0, false});
  ASSERT_TRUE(control.Open(limits).Ok());
  ASSERT_TRUE(rotator.Turn(90, 0).Ok());
  ASSERT_TRUE(control.Turn(90, 0).Ok());
  // The dummy moves a few degrees a second.
  ASSERT_TRUE(harness::WaitUntil([&] { return rotator.Read(azimuth, elevation).Ok() && azimuth >= 1; },
                                 std::chrono::seconds(5), std::chrono::milliseconds(50)));
  // Still short of the target, so the stop below interrupts a turn rather than finding one
  // finished.
  EXPECT_LT(azimuth, 90);
  ASSERT_TRUE(rotator.Stop().Ok());
  double stopped = 0, controlAt = 0;
  ASSERT_TRUE(rotator.Read(stopped, elevation).Ok());
  // Read after the stopped rotator, so the degree that the control gains from here on falls
  // entirely after the reading in stopped.
  ASSERT_TRUE(control.Read(controlAt, elevation).Ok());
  double controlLater = controlAt;
  ASSERT_TRUE(harness::WaitUntil([&] { return control.Read(controlLater, elevation).Ok() && controlLater >= controlAt + 1; },
                                 std::chrono::seconds(5), std::chrono::milliseconds(50)))
      << "the one left turning moved on";
  double later = 0;
  // In the time the control took for a degree or more, a rotator still turning would have moved
  // far beyond the 0.01 allowed.
  ASSERT_TRUE(rotator.Read(later, elevation).Ok());
  EXPECT_NEAR(later, stopped, 0.01) << "the stopped one stayed where it was";
}

TEST(HamlibLibrary, ModelsAreKnownAndListed) {
  EXPECT_TRUE(RigModelKnown(1));
  EXPECT_TRUE(RigModelKnown(2));
  EXPECT_FALSE(RigModelKnown(999999));
  EXPECT_TRUE(RotatorModelKnown(2));
  EXPECT_FALSE(RotatorModelKnown(0));
  std::vector<std::string> rigs = RigModelList();
  ASSERT_GT(rigs.size(), 100u);
  // The list is ordered by model number, so the rotators' second entry, at index 1, is model 2.
  EXPECT_NE(rigs.front().find("Dummy"), std::string::npos) << "by number: model 1 first";
  EXPECT_NE(RotatorModelList().at(1).find("NET rotctl"), std::string::npos);
}

}  // namespace
}  // namespace radio
