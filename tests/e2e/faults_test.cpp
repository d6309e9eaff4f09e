// Damaged files, a full log, a command over a logged call, termination:
// nothing is lost, nothing crashes.
#include <string>

#include "e2e/logger_fixture.h"
#include "logbook/qso_record.h"
#include "platform/halt.h"
#include "platform/keyboard.h"

namespace e2e {
namespace {

std::string Records(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    core::QsoRecord record = core::BlankRecord(i);
    record.Call = "OK" + std::to_string(i);
    record.Mode = "CW ";
    record.Nrr = "001";
    record.Loc = "JO62QM";
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  return bytes;
}

TEST_F(LoggerTest, ABandLogCutByACrashLoadsItsWholeRecords) {
  WriteContest();
  machine.WriteFile("TEST.144", Records(2) + std::string(20, 'x'));
  Start();
  EXPECT_EQ(LogRow(1).substr(7, 3), "OK1");
  EXPECT_EQ(LogRow(2).substr(7, 3), "OK2");
  EXPECT_EQ(Cells(27, 12, 4), " 003") << "the entry line is contact 3";
  EXPECT_EQ(LogRow(3).substr(48, 3), "CW ") << "the mode of the last contact carries on";
}

TEST_F(LoggerTest, ALongLogTakesContactsUpTo9999AndRefusesOnlyThen) {
  WriteContest();
  machine.WriteFile("TEST.144", Records(2000));
  Start();
  LogContact("sm5new", "1", "jo89xj");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 2001u * 58) << "contact 2001 is stored";
  EXPECT_EQ(Row(20).find("LOG FULL"), std::string::npos);
  Quit();

  machine.WriteFile("TEST.144", Records(9999));
  Start();
  LogContact("sm5new", "1", "jo89xj");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 9999u * 58) << "nothing past contact 9999 is written";
  EXPECT_NE(Row(20).find("LOG FULL"), std::string::npos);
  Press(keys::Esc);
  Idle();
  EXPECT_EQ(Cells(9, 16, 6), "SM5NEW") << "the entry line keeps the call";
}

TEST_F(LoggerTest, ABandOutsideTheTableStartsOn144) {
  WriteContest("TEST", 12);
  Start();
  EXPECT_NE(Row(3).find("\xE2\x95\x97  \xE2\x95\x94   \xE2\x95\x94"), std::string::npos) << "144 in big digits";
  Quit();
  EXPECT_NE(machine.ReadFile("TEST.PAR").find("\r\nAU\r\n2\r\n"), std::string::npos);
}

TEST_F(LoggerTest, ANonNumericPortLineIsRunTimeError106AndNothingIsWritten) {
  machine.WriteFile("TEST.PAR", "SM5ABC\r\nJO89XI\r\nOP\r\nH\r\nP\r\nSINGLE-OP\r\nCOM1\r\n0\r\nAU\r\n2\r\nT\r\n");
  std::string before = machine.ReadFile("TEST.PAR");
  Start();
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 106);
  EXPECT_NE(platform::LastRunErrorReport().find("TEST.PAR"), std::string::npos);
  EXPECT_NE(platform::LastRunErrorReport().find("line 7"), std::string::npos);
  EXPECT_EQ(machine.ReadFile("TEST.PAR"), before);
  EXPECT_FALSE(machine.FileExists("TEST.144"));
}

TEST_F(LoggerTest, ACommandTypedOverALoggedCallDoesNotEraseIt) {
  WriteContest();
  Start();
  LogContact("dl1abc", "5", "jo62qm");
  Press(keys::Up);
  Press(keys::Backspace, 6);
  Type("chk");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Cells(52 + 1, 7, 3), "ON ") << "the command ran";
  Quit();
  std::string file = machine.ReadFile("TEST.144");
  EXPECT_EQ(file.substr(18, 6), "DL1ABC") << "the logged call is still there";
}

TEST_F(LoggerTest, ATerminationSignalSavesTheContestAsAQuitDoes) {
  WriteContest();
  Start();
  LogContact("dl1abc", "5", "jo62qm");
  machine.Ticks(11 * 7);
  platform::RequestTermination();
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 0);
  EXPECT_NE(machine.ReadFile("TEST.PAR").find("\r\n1020\r\n7\r\n"), std::string::npos) << "active time saved";
  EXPECT_EQ(machine.ReadFile("CALL_LOC.DAT"), "DL1ABC  JO62QM\x02\r\n");
}

}  // namespace
}  // namespace e2e
