// After the contest: the operator types the commands that write the logs
// for the contest manager and lists the worked squares.
#include <string>

#include "e2e/logger_fixture.h"
#include "logbook/program_version.h"

namespace e2e {
namespace {

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// 144 MHz: an SSB contact, a CW one, a duplicate and one marked invalid;
// 432 MHz: one contact. Back on 144 MHz at the end.
class ContestLogsTest : public LoggerTest {
 protected:
  void SetUp() override {
    WriteContest();
    Start();
    LogContact("dl1abc", "5", "jo62qm");
    Press(keys::AltF(4));  // CW
    LogContact("oh2xyz", "12", "kp20le");
    Type("dl1abc/p");  // a duplicate of DL1ABC
    Press(keys::Enter, 3);
    Type("6");
    Press(keys::Enter);
    Type("jo62qm");
    Press(keys::Enter);
    Idle();
    LogContact("sm7xyz", "8", "jo65aa");
    Press(keys::Up);
    Press(keys::Alt('w'));  // marked invalid
    Press(keys::Alt('e'));
    Idle();
    Press(keys::AltDigit(3));
    LogContact("sp1abc", "3", "jo73aa");
    Press(keys::AltDigit(2));
    Idle();
  }

};

TEST_F(ContestLogsTest, AdifWritesBothBandsInBandOrderAndAsksBeforeReplacingTheFile) {
  Command("adif");
  EXPECT_TRUE(Contains(Row(19), "CONVERSION READY -> TEST.ADI !")) << Row(19);
  std::string adif = machine.ReadFile("TEST.ADI");
  EXPECT_EQ(adif.substr(0, adif.find("\r\n")), "Export from ZENTLOG ver 5.45 *** SM5ABC *** 221226");
  EXPECT_EQ(Occurrences(adif, "<eor>\r\n\r\n"), 5);
  EXPECT_EQ(Occurrences(adif, "<gridsquare:"), 4) << "the contact marked invalid has no grid";
  EXPECT_TRUE(Contains(adif, "<call:6>OH2XYZ <qso_date:8:d>20261222 <time_on:4>1200 <freq:9>00144.050 \r\n"
                             "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>599 <gridsquare:6>KP20LE \r\n"
                             "<band:2>2m <stx:3>002 <srx:3>012 <station_callsign:6>SM5ABC <my_gridsquare:6>JO89XI "
                             "<operator:6>SM5ABC <eor>\r\n"));
  EXPECT_EQ(Occurrences(adif, "<comment:9>duplicate "), 1);
  EXPECT_EQ(Occurrences(adif, "<qso_complete:1>N <comment:14>marked invalid "), 1);
  EXPECT_LT(adif.find("<call:6>SM7XYZ"), adif.find("<call:6>SP1ABC")) << "50 MHz first, 10 GHz last";
  EXPECT_TRUE(Contains(adif, "<freq:9>00432.050 ")) << "CW still, the mode of the last contact";

  Command("adif");
  EXPECT_TRUE(Contains(Row(22), "  File TEST.ADI exist! Overwrite? Y/N")) << Row(22);
  Type("n");
  Idle();
  EXPECT_EQ(machine.ReadFile("TEST.ADI"), adif);
}

TEST_F(ContestLogsTest, PrintLogAsksForTheStationAndWritesTheLogAndTheReport) {
  Command("printlog");
  EXPECT_TRUE(Contains(Row(7), " CONTEST  LOG  PRINTING 144MHZ ")) << Row(7);
  for (std::string_view answer : {"2M CONTEST", "IC-9700", "100", "IC-9700", "2X9 EL", "120"}) {
    Type(answer);
    Press(keys::Enter);
  }
  Type("29");  // below the range: asked again
  Press(keys::Enter);
  Type("30");
  Press(keys::Enter);
  Idle();
  EXPECT_TRUE(Contains(Row(19), "CONTEST LOG OK    -> TEST.2M")) << Row(19);
  EXPECT_TRUE(Contains(Row(20), "2M REPORT CREATED -> TEST.RE2")) << Row(20);

  std::string log = machine.ReadFile("TEST.2M");
  EXPECT_TRUE(Contains(log, "\r\n        2M CONTEST\r\n"));
  EXPECT_TRUE(Contains(log, "   Contest date: 22-12-26 til 22-12-26   Call sign used: SM5ABC\r\n"));
  EXPECT_TRUE(Contains(log, "   TX         : IC-9700                               Power: 100 W\r\n"));
  EXPECT_EQ(Occurrences(log, "CANCELLED!"), 1);
  EXPECT_TRUE(Contains(log, "   BAND : 144MHz               PAGE : 2\r\n"));

  std::string report = machine.ReadFile("TEST.RE2");
  EXPECT_TRUE(Contains(report, "    C O N T E S T   -    2M CONTEST\r\n"));
  EXPECT_TRUE(Contains(report, "    TOTAL QSO       -    3\r\n")) << "the invalid contact is not counted";
  EXPECT_TRUE(Contains(report, "    ASL             -    120 m\r\n"));
  EXPECT_TRUE(Contains(report, "    TOP_10 by DISTANCE :\r\n"));

  Quit();
  EXPECT_TRUE(machine.ReadFile("TEST.PAR").ends_with("\r\n2\r\n2M CONTEST\r\n")) << "the title is kept";
}

TEST_F(ContestLogsTest, PrintLogIsLeftWithEscOrAltXAndWritesNothing) {
  Command("printlog");
  Type("NEW TITLE");
  Press(keys::Enter);
  Type("IC-9700");
  Press(keys::Esc);
  Idle();
  EXPECT_FALSE(Contains(Row(7), "CONTEST  LOG  PRINTING")) << "the dialog is closed";
  EXPECT_EQ(Cells(9, 14, 14), std::string(14, ' ')) << "back in an empty call field: " << Row(14);

  Command("printlog");
  for (int field = 0; field < 6; ++field) Press(keys::Enter);
  Press(keys::Alt('x'));  // at the lines per page
  Idle();
  EXPECT_TRUE(Contains(Row(23), "Are you sure ?  (Y/N)")) << "Alt-X asks to quit, as on the entry line: " << Row(23);
  Type("n");
  Idle();
  EXPECT_FALSE(machine.FileExists("TEST.2M"));
  EXPECT_FALSE(machine.FileExists("TEST.RE2"));
  Quit();
  EXPECT_TRUE(machine.ReadFile("TEST.PAR").ends_with("\r\n2\r\nTEST CONTEST\r\n")) << "the title as it was";
}

TEST_F(ContestLogsTest, PrintLogOnAnEmptyBandWritesTheLogButNoReport) {
  Press(keys::AltDigit(4));
  Idle();
  Command("printlog");
  for (int field = 0; field < 6; ++field) Press(keys::Enter);
  Type("70");
  Press(keys::Enter);
  Idle();
  EXPECT_TRUE(Contains(Row(19), "CONTEST LOG OK    -> TEST.23C")) << Row(19);
  EXPECT_TRUE(Contains(Row(20), "23C LOG IS EMPTY - NOTHING TO DO!")) << Row(20);
  EXPECT_TRUE(machine.FileExists("TEST.23C"));
  EXPECT_FALSE(machine.FileExists("TEST.RE4"));
}

TEST_F(ContestLogsTest, LocListsTheWorkedSquaresSortedWithTheirNumber) {
  Command("loc");
  // JO65 went with its only contact, marked invalid.
  std::string area = harness::ScreenBytes(1, 19, 60);
  EXPECT_EQ(area.substr(0, area.find('>') + 1), "JO62  KP20  <2>");
}

TEST_F(ContestLogsTest, EdiWritesOneFileForEachBandWithContacts) {
  Command("edi");
  EXPECT_TRUE(Contains(Row(19), "EDI READY -> TEST_*.EDI !")) << Row(19);
  ASSERT_TRUE(machine.FileExists("TEST_144.EDI"));
  ASSERT_TRUE(machine.FileExists("TEST_432.EDI"));
  EXPECT_FALSE(machine.FileExists("TEST_50.EDI"));
  std::string edi = machine.ReadFile("TEST_144.EDI");
  EXPECT_TRUE(edi.starts_with("[REG1TEST;1]\r\n"));
  EXPECT_TRUE(Contains(edi, "\r\nPCall=SM5ABC\r\n"));
  EXPECT_TRUE(Contains(edi, "\r\nPBand=144 MHz\r\n"));
  EXPECT_TRUE(Contains(edi, "\r\n[QSORecords;4]\r\n"));
  EXPECT_TRUE(Contains(edi, ";ERROR;")) << "the contact marked invalid";
  EXPECT_TRUE(Contains(edi, ";D\r\n")) << "the duplicate";
  EXPECT_TRUE(edi.ends_with("[END;zentclog " + std::string(core::PackageVersion) + "]\r\n"));
  EXPECT_TRUE(Contains(machine.ReadFile("TEST_432.EDI"), "\r\nPBand=432 MHz\r\n"));
}

TEST_F(ContestLogsTest, CabrilloWritesTheWholeContestInOneFile) {
  Command("cabrillo");
  Type("7");  // CQ-VHF
  Press(keys::Enter);
  Idle();
  EXPECT_TRUE(Contains(Row(19), "CABRILLO READY -> TEST.CBR !")) << Row(19);
  std::string cabrillo = machine.ReadFile("TEST.CBR");
  EXPECT_TRUE(cabrillo.starts_with("START-OF-LOG: 3.0\r\n"));
  EXPECT_TRUE(Contains(cabrillo, "\r\nCALLSIGN: SM5ABC\r\n"));
  EXPECT_EQ(Occurrences(cabrillo, "\r\nQSO:   144 "), 3);
  EXPECT_EQ(Occurrences(cabrillo, "\r\nQSO:   432 "), 1);
  EXPECT_TRUE(cabrillo.ends_with("END-OF-LOG:\r\n"));
}

}  // namespace
}  // namespace e2e
