// A position whose every file write fails (no file may grow, no file may be
// made) goes through a whole contest beside a position that writes as
// usual, on a real mosquitto, with the rig and the rotator of Hamlib's dummy
// models: skeds from the other position, contacts learned in mode AU, band
// changes, the exports, PRINTLOG, the setup files and the notebook. It never
// ends by itself, every contact is on screen and told as waiting, and the
// quit says what it could not save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>

#include "harness/wait_until.h"
#include "shared_station/position_process.h"
#include "shared_station/test_broker.h"

namespace shared_station::testing {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class FullDiskStationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestBroker::Installed()) GTEST_SKIP() << "mosquitto is not installed";
    ASSERT_TRUE(broker.Start()) << broker.Log();
  }
  void TearDown() override {
    if (!fullDirectory.empty()) chmod(fullDirectory.c_str(), 0755);
  }

  // The notice line, columns 1-61 of row 25.
  static std::string Notice(PositionProcess& position) { return position.Ask("cells 1 25 61"); }
  // Whether the notice comes up on the notice line. Notices are shown one
  // for each key, so the cursor is moved (a key that changes nothing) until
  // it does, a few times at most.
  static ::testing::AssertionResult Told(PositionProcess& position, const std::string& text) {
    std::string seen;
    for (int key = 0; key < 12; ++key) {
      std::string notice = Notice(position);
      if (Contains(notice, text)) return ::testing::AssertionSuccess();
      seen += "\n" + notice;
      position.Keys("right");
    }
    std::string screen;
    for (const std::string& row : position.Screen()) screen += "\n" + row;
    return ::testing::AssertionFailure() << "\"" << text << "\" not told; seen:" << seen << "\non the screen:" << screen;
  }
  // Types a command into the call field.
  static void Command(PositionProcess& position, const std::string& command) {
    position.Type(command);
    position.Keys("enter");
  }
  // The position's logger still runs: it has not ended on its own.
  static ::testing::AssertionResult StillRuns(PositionProcess& position) {
    std::string state = position.Ask("running");
    if (state == "running" && position.Alive()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the position has ended: " << state;
  }

  TestBroker broker;
  StationDirectories directories;
  std::string fullDirectory;
};

TEST_F(FullDiskStationTest, APositionWhoseWritesAllFailGoesOnThroughTheContest) {
  PositionProcess writer(directories.Make(2), broker.Address(), "144");
  fullDirectory = directories.Make(3);
  std::ofstream(fullDirectory + "/CALL_LOC.DAT").flush();  // so that start-up has nothing to create
  ASSERT_EQ(chmod(fullDirectory.c_str(), 0555), 0);
  PositionProcess full(fullDirectory, broker.Address(), "432");
  full.AddOptions({"--writes-fail", "--rig=1", "--rot=1"});
  ASSERT_TRUE(writer.Start());
  ASSERT_TRUE(full.Start());
  // The rig and the rotator answer (row 25 from column 62: frequency,
  // mode, heading).
  ASSERT_TRUE(harness::WaitUntil([&] {
    std::string display = full.Ask("cells 62 25 19");
    return !Contains(display, "NO RIG") && !Contains(display, "NO ROT");
  })) << full.Ask("cells 62 25 19");

  // A band that was never used: its file cannot be made, the log is empty.
  full.Keys("alt-2");
  EXPECT_TRUE(Told(full, "Not created - TEST.144"));
  full.Keys("alt-3");
  ASSERT_TRUE(StillRuns(full));

  full.LogContact("DL1ABC", "1", "JO62QM");
  EXPECT_TRUE(Told(full, "1 QSO NOT STORED - TEST.432"));
  full.LogContact("OK1KIR", "2", "JO70FD");
  ASSERT_TRUE(StillRuns(full));
  full.Keys("alt-2");
  EXPECT_TRUE(Contains(full.Ask("cells 14 20 40"), "BAND NOT CHANGED - QSOS NOT STORED")) << full.Ask("cells 14 20 40");

  // A sked for 432 noted at the other position reaches the full notebook.
  writer.Keys("alt-n");
  for (const char* field : {"SM5XYZ", "JO89AA", "SKED 432 AT 2215"}) {
    writer.Type(field);
    writer.Keys("enter");
  }
  writer.Keys("esc");
  EXPECT_EQ(full.WaitCells(2, 25, "SKED FROM 144: SM5XYZ"), "SKED FROM 144: SM5XYZ");
  ASSERT_TRUE(StillRuns(full)) << "the sked could not be saved, and the position goes on";
  EXPECT_TRUE(Told(full, "Not saved - TEST.NOT"));

  Command(full, "adif");
  EXPECT_TRUE(Told(full, "Not written - TEST.ADI"));
  Command(full, "edi");  // the EDI files are made of the stored contacts: there are none
  EXPECT_TRUE(Contains(full.Ask("cells 14 19 40"), "NO QSO LOGGED - NOTHING TO DO!")) << full.Ask("cells 14 19 40");
  Command(full, "cabrillo");
  full.Type("7");  // CQ-VHF in the contest picker
  full.Keys("enter");
  EXPECT_TRUE(Told(full, "Not written - TEST.CBR"));
  Command(full, "printlog");
  full.Keys("enter enter enter enter enter enter");
  full.Type("30");
  full.Keys("enter");
  EXPECT_TRUE(Told(full, "Not written - TEST.70C"));
  full.Keys("ctrl-d");
  EXPECT_TRUE(Told(full, "Not saved - DEFAULT.SET"));
  full.Keys("ctrl-s");
  full.Type("op1");
  full.Keys("enter");
  EXPECT_TRUE(Told(full, "Not saved - OP1.SET"));
  full.Keys("alt-n");
  for (const char* field : {"G4ABC", "IO91AA", "QRV 2320"}) {
    full.Type(field);
    full.Keys("enter");
  }
  full.Keys("esc");
  EXPECT_TRUE(Told(full, "Not saved - TEST.NOT"));
  full.Type("LY2X");
  full.Keys("alt-a");  // the rotator turns to the database's locator, or says why not
  full.Keys("esc");
  ASSERT_TRUE(StillRuns(full));

  full.LogContact("SP2XYZ", "3", "JO93AA");
  writer.LogContact("SM5ABC", "1", "JO99AA");
  EXPECT_TRUE(Told(full, "3 QSOs NOT STORED - TEST.432"));
  EXPECT_EQ(full.Ask("cells 63 22 17"), "NOT STORED     3 ") << "the mark under the statistics";
  std::vector<std::string> screen = full.Screen();
  ASSERT_GE(screen.size(), 25u);
  std::string logWindow;
  for (int row = 10; row <= 17; ++row) logWindow += screen[static_cast<std::size_t>(row - 1)] + "\n";
  for (const char* call : {"DL1ABC", "OK1KIR", "SP2XYZ"}) {
    EXPECT_TRUE(Contains(logWindow, call)) << call << " stays on screen:\n" << logWindow;
  }
  ASSERT_TRUE(StillRuns(full));

  EXPECT_EQ(full.QuitAnyway(), 1) << "the exit code says that not all was saved";
  EXPECT_TRUE(writer.Quit());
}

}  // namespace
}  // namespace shared_station::testing
