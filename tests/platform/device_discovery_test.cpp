// Finding the keying devices from the names in /dev and the port types in
// /sys, on a fixture tree.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/devices/line_devices.h"

namespace platform {
namespace {

TEST(DeviceDiscovery, UsbThenAcmThenRealBuiltInPortsInNaturalOrder) {
  std::string root = (std::filesystem::temp_directory_path() / "zentclog-discovery-XXXXXX").string();
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  std::string dev = root + "/dev";
  std::string sys = root + "/sys";
  std::filesystem::create_directories(dev);
  for (const char* node : {"ttyUSB10", "ttyUSB2", "ttyACM1", "ttyACM0", "ttyS0", "ttyS1", "ttyS10", "ttyS4", "ttyS",
                           "ttySAC0", "tty0", "ttyUSB1x", "console", "parport10", "parport1", "parport0", "lp0"}) {
    std::ofstream(dev + "/" + node) << "";
  }
  // ttyS0 and ttyS10 have a UART (type 4, a 16550A); ttyS1 has none (type 0);
  // ttyS4 says nothing.
  for (auto [port, type] : {std::pair{"ttyS0", "4"}, {"ttyS1", "0"}, {"ttyS10", "4"}}) {
    std::filesystem::create_directories(sys + "/class/tty/" + port);
    std::ofstream(sys + "/class/tty/" + port + "/type") << type << "\n";
  }

  EXPECT_EQ(DiscoverSerialDevicesUnder(dev, sys),
            (std::vector<std::string>{dev + "/ttyUSB2", dev + "/ttyUSB10", dev + "/ttyACM0", dev + "/ttyACM1",
                                      dev + "/ttyS0", dev + "/ttyS10"}));
  EXPECT_EQ(DiscoverParallelDevicesUnder(dev),
            (std::vector<std::string>{dev + "/parport0", dev + "/parport1", dev + "/parport10"}));
  EXPECT_TRUE(DiscoverSerialDevicesUnder(root + "/none", sys).empty());
  EXPECT_TRUE(DiscoverParallelDevicesUnder(root + "/none").empty());
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace platform
