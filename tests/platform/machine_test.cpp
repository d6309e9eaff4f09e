#include "platform/machine.h"

#include <gtest/gtest.h>

#include "harness/test_machine.h"
#include "platform/bios.h"
#include "platform/cp437.h"
#include "platform/ports.h"

namespace platform {
namespace {

TEST(MachineOptions, PortsAudioAndDirectoryAreTakenTheRestLeft) {
  MachineConfig config;
  std::vector<std::string> rest;
  std::string error;
  ASSERT_TRUE(ParseMachineOptions({"--com2=/dev/ttyUSB0", "TEST", "--lpt1=trace:/tmp/x", "--audio=none",
                                   "--dir=/tmp/c", "--keytest"},
                                  config, rest, error));
  EXPECT_EQ(config.comDevice[1], "/dev/ttyUSB0");
  EXPECT_EQ(config.lptDevice[0], "trace:/tmp/x");
  EXPECT_EQ(config.audio, "none");
  EXPECT_EQ(config.workingDirectory, "/tmp/c");
  EXPECT_FALSE(config.discoverDevices) << "a port given on the command line stops the search";
  EXPECT_EQ(rest, (std::vector<std::string>{"TEST", "--keytest"}));
  EXPECT_FALSE(ParseMachineOptions({"--dir="}, config, rest, error));
}

TEST(BiosData, PortTablesListOnlyConfiguredPortsAtTheirClassicBases) {
  harness::TestMachine machine;
  const bool com[4] = {false, true, false, false};
  const bool lpt[3] = {true, false, false};
  SetInstalledPorts(com, lpt);
  EXPECT_EQ((BiosDataByte(0x11) & 0x0E) >> 1, 2) << "COM count runs up to COM2";
  EXPECT_EQ(BiosDataByte(0x11) >> 6, 1);
  EXPECT_EQ(BiosDataWord(BdaComBase), 0) << "COM1 is a gap";
  EXPECT_EQ(BiosDataWord(BdaComBase + 2), 0x2F8);
  EXPECT_EQ(BiosDataWord(BdaLptBase), 0x378);
  EXPECT_EQ(BiosDataByte(BdaVideoMode), 3);
  EXPECT_EQ(BiosDataWord(BdaScreenColumns), 80);
}

TEST(Ports, LatchesReadBackAndTheParallelControlRegisterIdlesKeyUp) {
  harness::TestMachine machine;
  EXPECT_EQ(PortIn(0x37A), 0x0C);
  EXPECT_EQ(PortIn(0x3FC), 0x00);
  PortOut(0x3FC, 0x03);
  EXPECT_EQ(PortIn(0x3FC), 0x03);
  PortOut(0x300, 0x5A);
  EXPECT_EQ(PortIn(0x300), 0x5A);
  EXPECT_FALSE(LineDeviceAttached(PortKind::Com, 1));
}

TEST(Cp437, EveryCodeHasAGlyphAndTypedTextComesBack) {
  EXPECT_EQ(Cp437ToUnicode(0x01), U'☺');
  EXPECT_EQ(Cp437ToUnicode(0x7F), U'⌂');
  EXPECT_EQ(Cp437ToUnicode(0xB3), U'│');
  EXPECT_EQ(Cp437ToUnicode(0xFE), U'■');
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
  }
  EXPECT_EQ(Utf8ToCp437("å"), "\x86");
  EXPECT_EQ(Utf8ToCp437("a\xC3"), "a?") << "a cut sequence";
  EXPECT_EQ(Utf8ToCp437("\xFF€"), "??") << "invalid byte, no mapping";
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "╔═╗");
}

}  // namespace
}  // namespace platform
