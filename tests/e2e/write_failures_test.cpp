// Files that cannot be written or read mid-contest: a full disk (a file size
// limit), a directory that takes no new file, a file nobody may read, a
// setup file that makes no sense. Nothing typed is lost, the operator is
// told which file and why, and the contest goes on.
#include <sys/stat.h>

#include <string>

#include "e2e/logger_fixture.h"
#include "harness/file_faults.h"
#include "harness/wait_until.h"
#include "platform/foreground_events.h"
#include "platform/halt.h"
#include "platform/notices.h"

namespace e2e {
namespace {

std::string StoredCall(const std::string& file, int index) {
  std::string record = file.substr(static_cast<std::size_t>(index - 1) * 58, 58);
  return record.substr(18, static_cast<unsigned char>(record[17]));
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(LoggerTest, ContactsThatCannotBeStoredWaitOnScreenAndAreStoredWithTheNextOne) {
  WriteContest();
  Start();
  LogContact("dl1abc", "5", "jo62qm");
  {
    harness::FileSizeLimit diskFull(58);
    LogContact("oh2xyz", "12", "kp20le");
    EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u);
    EXPECT_TRUE(Contains(Row(25), "1 QSO NOT STORED - TEST.144: File too large")) << Row(25);
    EXPECT_EQ(LogRow(2).substr(7, 6), "OH2XYZ") << "the contact stays on screen";
    LogContact("la9zz", "3", "jp50aa");
    EXPECT_TRUE(Contains(Row(25), "2 QSOs NOT STORED - TEST.144: File too large")) << Row(25);
    EXPECT_TRUE(Contains(Row(15), "LOC WKD        3")) << "the waiting contacts count: " << Row(15);

    Press(keys::AltDigit(3));  // the waiting contacts would go with the band's log
    Idle();
    EXPECT_TRUE(Contains(Row(20), "BAND NOT CHANGED - QSOS NOT STORED")) << Row(20);
    EXPECT_EQ(LogRow(3).substr(7, 5), "LA9ZZ") << "still 144 MHz";
  }
  LogContact("sm7abc", "8", "jo65aa");
  std::string file = machine.ReadFile("TEST.144");
  ASSERT_EQ(file.size(), 4u * 58) << "the waiting contacts are stored with the next one";
  EXPECT_EQ(StoredCall(file, 2), "OH2XYZ");
  EXPECT_EQ(StoredCall(file, 3), "LA9ZZ");
  EXPECT_EQ(StoredCall(file, 4), "SM7ABC");
  EXPECT_TRUE(Contains(Row(25), "TEST.144 written again")) << Row(25);
  Quit();
  EXPECT_EQ(machine.ExitCode(), 0);
}

// While contacts wait, the foot of the statistics panel says how many, and
// their notice comes back on the bottom line after any other notice.
TEST_F(LoggerTest, TheOperatorSeesThatContactsWaitWhateverElseIsTold) {
  const std::string rule(17, '\xCD');
  WriteContest();
  Start();
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(Cells(63, 22, 17), rule) << "nothing waits";
  {
    harness::FileSizeLimit diskFull(58);
    LogContact("oh2xyz", "12", "kp20le");
    EXPECT_EQ(Cells(63, 22, 17), "NOT STORED     1 ");
    // As a device thread tells: through a foreground event, which wakes the entry line.
    platform::PostForegroundEvent([] { platform::PostNotice("COM1 /dev/ttyUSB0: gone (unplugged?) - not keyed"); });
    EXPECT_TRUE(harness::WaitUntil([&] { return Contains(Row(25), "COM1 /dev/ttyUSB0: gone"); })) << Row(25);
    EXPECT_EQ(Cells(63, 22, 17), "NOT STORED     1 ") << "the mark stays";
    Press(keys::Right);
    Idle();
    EXPECT_TRUE(Contains(Row(25), "1 QSO NOT STORED - TEST.144: File too large")) << "told again: " << Row(25);
    Press(keys::Right);
    Idle();
    EXPECT_TRUE(Contains(Row(25), "1 QSO NOT STORED - TEST.144: File too large")) << "and it stays: " << Row(25);
    LogContact("la9zz", "3", "jp50aa");
    EXPECT_EQ(Cells(63, 22, 17), "NOT STORED     2 ");
    Press(keys::AltDigit(3));  // the band change that waits draws the panel again
    Idle();
    EXPECT_EQ(Cells(63, 22, 17), "NOT STORED     2 ");
  }
  LogContact("sm7abc", "8", "jo65aa");
  EXPECT_EQ(Cells(63, 22, 17), rule) << "all stored";
  EXPECT_TRUE(Contains(Row(25), "TEST.144 written again")) << Row(25);
  Press(keys::Right);
  Idle();
  EXPECT_FALSE(Contains(Row(25), "NOT STORED")) << Row(25);
}

// A full disk that takes part of a record: the band log is cut back to its
// last whole record at once, for every program that reads it meanwhile,
// and still is after the quit.
TEST_F(LoggerTest, AWriteThatStopsPartWayLeavesOnlyWholeRecords) {
  WriteContest();
  Start();
  LogContact("dl1abc", "5", "jo62qm");
  {
    harness::FileSizeLimit diskFull(58 + 36);
    LogContact("oh2xyz", "12", "kp20le");
    EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u) << "the 36 bytes of contact 2 are taken back";
    EXPECT_TRUE(Contains(Row(25), "1 QSO NOT STORED - TEST.144: File too large")) << Row(25);
    LogContact("la9zz", "3", "jp50aa");
    EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u);
    Press(keys::Alt('x'));
    Type("y");
    Idle();
    EXPECT_TRUE(Contains(Row(20), "TEST.144: File too large")) << Row(20);
    EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u) << "the quit's writes in place are cut back too";
    Type("n");
    Idle();
  }
  Quit();
  EXPECT_EQ(machine.ExitCode(), 0);
  std::string file = machine.ReadFile("TEST.144");
  ASSERT_EQ(file.size(), 3u * 58);
  EXPECT_EQ(StoredCall(file, 3), "LA9ZZ");
}

// The contest directory takes no new file (the band log, the parameter file
// and the database are there and writable), for a user without root's
// override of permissions.
class UnwritableDirectoryTest : public LoggerTest {
 protected:
  void SetUp() override {
    WriteContest();
    WriteDefaultSetup();
    machine.WriteFile("TEST.144", "");
    machine.WriteFile("CALL_LOC.DAT", "");
    ASSERT_EQ(chmod(machine.Directory().c_str(), 0555), 0);
    Start();
  }
  void TearDown() override { chmod(machine.Directory().c_str(), 0755); }

  harness::WithoutRootOverride asAnyUser;
};

TEST_F(UnwritableDirectoryTest, ExportsPrintoutsAndSetupsAreReportedAndTheContestGoesOn) {
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u) << "a contact is stored in its file";

  struct Attempt {
    std::string command;
    std::string notice;
  };
  for (const Attempt& a : {Attempt{"adif", "Not written - TEST.ADI: Permission denied"},
                           Attempt{"edi", "Not written - TEST_144.EDI: Permission denied"},
                           Attempt{"cabrillo", "Not written - TEST.CBR: Permission denied"}}) {
    Command(a.command);
    if (a.command == "cabrillo") {
      Type("7");  // CQ-VHF in the contest picker
      Press(keys::Enter);
      Idle();
    }
    EXPECT_TRUE(Contains(Row(25), a.notice)) << a.command << ": " << Row(25);
  }
  Command("printlog");
  for (int field = 0; field < 6; ++field) Press(keys::Enter);
  Type("30");
  Press(keys::Enter);
  Idle();
  EXPECT_TRUE(Contains(Row(25), "Not written - TEST.2M: Permission denied")) << Row(25);
  Press(keys::Ctrl('d'));
  Idle();
  EXPECT_TRUE(Contains(Row(25), "Not saved - DEFAULT.SET: Permission denied")) << Row(25);
  EXPECT_FALSE(Contains(Row(19), "START SETUP SAVED")) << "no word of success";
  Press(keys::Ctrl('s'));
  Type("op1");
  Press(keys::Enter);
  Idle();
  EXPECT_TRUE(Contains(Row(25), "Not saved - OP1.SET: Permission denied")) << Row(25);

  LogContact("oh2xyz", "12", "kp20le");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 2u * 58) << "the contest goes on";
  EXPECT_FALSE(machine.Ended());
}

TEST_F(UnwritableDirectoryTest, ANewBandsFileAndTheQuitSavesAreReportedAndTheQuitAsks) {
  LogContact("dl1abc", "5", "jo62qm");
  Press(keys::AltDigit(3));
  Idle();
  EXPECT_TRUE(Contains(Row(25), "Not created - TEST.432: Permission denied")) << Row(25);
  EXPECT_EQ(LogRow(1).substr(7, 6), "      ") << "an empty log";
  LogContact("sp1abc", "3", "jo73aa");
  EXPECT_TRUE(Contains(Row(25), "1 QSO NOT STORED - TEST.432: Permission denied")) << Row(25);

  Press(keys::Alt('x'));
  Type("y");
  Idle();
  EXPECT_TRUE(Contains(Row(19), " NOT SAVED ")) << Row(19);
  EXPECT_TRUE(Contains(Row(20), "TEST.PAR: Permission denied")) << Row(20);
  EXPECT_TRUE(Contains(Row(21), "TEST.432: Permission denied")) << Row(21);
  Type("n");  // stay
  Idle();
  EXPECT_FALSE(machine.Ended());
  machine.Ticks(11 * 7);
  EXPECT_EQ(Cells(73, 1, 1), ":") << "the timer runs again";

  ASSERT_EQ(chmod(machine.Directory().c_str(), 0755), 0);
  LogContact("sp2xyz", "4", "jo72aa");
  EXPECT_EQ(machine.ReadFile("TEST.432").size(), 2u * 58) << "the waiting contact and the new one";
  Quit();
  EXPECT_EQ(machine.ExitCode(), 0);
  EXPECT_TRUE(machine.ReadFile("TEST.PAR").ends_with("\r\nAU\r\n3\r\nTEST CONTEST\r\n"));
}

TEST_F(UnwritableDirectoryTest, AQuitThatCannotSaveLeavesOnlyWithYes) {
  LogContact("dl1abc", "5", "jo62qm");
  Press(keys::Alt('x'));
  Type("y");
  Idle();
  EXPECT_TRUE(Contains(Row(20), "TEST.PAR: Permission denied")) << Row(20);
  Type("y");
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 1) << "the exit code says that not all was saved";
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u) << "the band log was written in place";
}

TEST_F(LoggerTest, ARunTimeErrorAfterStartUpSavesTheContestFirstAndSaysSo) {
  WriteContest();
  machine.WriteFile("TEST.432", "");
  ASSERT_EQ(chmod(machine.PathOf("TEST.432").c_str(), 0), 0);
  harness::WithoutRootOverride asAnyUser;
  Start();
  LogContact("dl1abc", "5", "jo62qm");  // a new database entry in AU mode
  machine.Ticks(11 * 20);
  Press(keys::Ctrl('b'));  // reads every band's log: TEST.432 cannot be read
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), platform::AccessDenied);
  std::string report = platform::LastRunErrorReport();
  EXPECT_TRUE(Contains(report, "Runtime error 5 (file access denied) on TEST.432: Permission denied")) << report;
  EXPECT_TRUE(Contains(report, "\nSaved before the program ended: TEST.PAR TEST.144 CALL_LOC.DAT")) << report;
  EXPECT_TRUE(Contains(machine.ReadFile("TEST.PAR"), "\r\n1020\r\n20\r\n")) << "the active time";
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"), "DL1ABC  JO62QM\x02\r\n");
}

TEST_F(LoggerTest, ASetupFileThatCannotBeReadIsRefusedAtStartAndWithCtrlL) {
  WriteContest();
  machine.WriteFile("DEFAULT.SET", "abc\r\n");
  Start();
  EXPECT_TRUE(Contains(Row(25), "Not loaded - DEFAULT.SET: line 1 is not a whole number")) << Row(25);
  EXPECT_EQ(Cells(34, 5, 19), "S P E E D -  22 WPM") << "the defaults";

  Press(keys::Ctrl('l'));
  Idle();
  EXPECT_EQ(Cells(63, 3, 11), "A.  DEFAULT");
  Press(keys::Enter);
  Idle();
  EXPECT_TRUE(Contains(Row(25), "Not loaded - DEFAULT.SET: line 1 is not a whole number")) << Row(25);
  EXPECT_FALSE(machine.Ended());
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u) << "the contest goes on";
}

}  // namespace
}  // namespace e2e
