#include "terminal/caps_lock.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace terminal {
namespace {

namespace fs = std::filesystem;

// A directory laid out like /sys/class/leds, with a pseudo-terminal (not a
// Linux console, so its keyboard flags cannot be read).
struct CapsLockReaderTest : testing::Test {
  CapsLockReaderTest() {
    std::string pattern = (fs::temp_directory_path() / "zentclog-leds-XXXXXX").string();
    leds = mkdtemp(pattern.data());
    openpty(&master, &slave, nullptr, nullptr, nullptr);
  }
  ~CapsLockReaderTest() override {
    fs::remove_all(leds);
    close(master);
    close(slave);
  }
  void SetLed(const std::string& name, const char* brightness) {
    fs::create_directories(leds / name);
    std::ofstream(leds / name / "brightness") << brightness << "\n";
  }
  fs::path leds;
  int master = -1;
  int slave = -1;
};

TEST_F(CapsLockReaderTest, ReadsTheKeyboardLedsWhenTheTerminalCannotTell) {
  SetLed("input3::capslock", "0");
  SetLed("input7::capslock", "0");
  SetLed("input3::numlock", "1");
  CapsLockReader reader;
  reader.Open(slave, leds.string());
  EXPECT_EQ(reader.CurrentSource(), CapsLockReader::Source::KeyboardLeds);
  EXPECT_TRUE(reader.NeedsPolling());
  EXPECT_EQ(reader.Poll(), false);  // Num Lock is on, but that is another LED
  SetLed("input7::capslock", "1");  // any keyboard with the lock on
  EXPECT_EQ(reader.Poll(), true);
  SetLed("input7::capslock", "0");
  EXPECT_EQ(reader.Poll(), false);
}

TEST_F(CapsLockReaderTest, KittyReportsStopThePolling) {
  SetLed("input3::capslock", "1");
  CapsLockReader reader;
  reader.Open(slave, leds.string());
  reader.UseKittyReports();
  EXPECT_EQ(reader.CurrentSource(), CapsLockReader::Source::Kitty);
  EXPECT_FALSE(reader.NeedsPolling());
  EXPECT_EQ(reader.Poll(), std::nullopt);
}

TEST_F(CapsLockReaderTest, NothingToReadOverSshOrWithoutLeds) {
  SetLed("input3::capslock", "1");
  CapsLockReader remote;
  remote.Open(slave, leds.string(), true);
  EXPECT_EQ(remote.CurrentSource(), CapsLockReader::Source::None);
  EXPECT_EQ(remote.Poll(), std::nullopt);

  CapsLockReader none;
  none.Open(slave, (leds / "missing").string());
  EXPECT_EQ(none.CurrentSource(), CapsLockReader::Source::None);
  EXPECT_FALSE(none.NeedsPolling());
}

}  // namespace
}  // namespace terminal
