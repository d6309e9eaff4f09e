// What the contest manager receives from a contest of four bands with every
// kind of contact, logged with the keys over an afternoon: a station again
// with a suffix and then with a prefix, a square only, a call erased on its
// logged line, contacts marked invalid, a band log edited by hand with days
// and times no calendar has, and a second PRINTLOG after a restart. Every
// file is read back by a reader of its format, and every claim is worked
// out here from the locators alone.
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "e2e/log_file_text.h"
#include "e2e/logger_fixture.h"
#include "export/adif_parsers.h"
#include "export/cabrillo_reader.h"
#include "harness/r1_points.h"
#include "logbook/qso_record.h"
#include "platform/clock.h"
#include "platform/format.h"

namespace e2e {
namespace {

constexpr std::string_view Own = "JO89XI";
constexpr int64_t Minute = 60'000'000'000;

int Claim(std::string_view loc) { return harness::R1Points(Own, loc).value(); }

// A record of a band log as another program (or an editor) left it.
core::QsoRecord HandEdited(int nr, const char* call, const char* date, const char* utc, const char* loc) {
  core::QsoRecord record = core::BlankRecord(nr);
  record.Date = date;
  record.Utc = utc;
  record.Call = call;
  record.Rs = "599";
  record.Rr = "599";
  record.Nrr = "001";
  record.Mode = "CW ";
  record.Loc = loc;
  record.Points = 1111;
  return record;
}

class ContestManagerTest : public LoggerTest {
 protected:
  void Later(int minutes) { platform::AdvanceFakeClock(minutes * Minute); }
  void PrintLog(std::initializer_list<std::string_view> answers) {
    Command("printlog");
    for (std::string_view answer : answers) {
      if (!answer.empty()) Type(answer);
      Press(keys::Enter);
    }
    Type("30");
    Press(keys::Enter);
    Idle();
  }
  std::string Score() { return Cells(72, 11, 7); }
};

TEST_F(ContestManagerTest, FourBandsEveryKindOfContactEveryReaderTakesEveryLog) {
  WriteContest();
  // The 1296 MHz log as an editor left it: a 32nd of January, a 25:75.
  std::string edited;
  for (const core::QsoRecord& record : {HandEdited(1, "OZ9ZZ", "320127", "1100", "JO65FS"),
                                        HandEdited(2, "OZ8ZZ", "221226", "2575", "JO65FS")}) {
    edited.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  machine.WriteFile("TEST.1G2", edited);
  Start();

  // 144 MHz from 12:00.
  LogContact("dl1abc/p", "1", "jo62qm");
  Later(10);
  Type("oe/dl1abc");  // the same station with a prefix: a duplicate
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Cells(9, 9 + 2, 9), "OE/DL1ABC");
  EXPECT_EQ(harness::AttributeAt(9, 11) & 0x0F, 12) << "painted as a duplicate";
  Press(keys::Enter, 2);
  Type("2");
  Press(keys::Enter);
  Type("jn78aa");
  Press(keys::Enter);
  Idle();
  Later(10);
  LogContact("pa0xx", "3", "jo22");  // a square only
  Later(10);
  Press(keys::AltF(4));  // CW
  LogContact("oh2xyz", "4", "kp20le");
  Later(10);
  LogContact("la9zz", "5", "jp50aa");
  // 432 MHz from 12:50.
  Press(keys::AltDigit(3));
  Idle();
  Later(10);
  LogContact("sp1abc", "1", "jo73aa");
  Later(10);
  LogContact("ok1kz", "2", "jn79us");
  Press(keys::Up);
  Press(keys::Alt('w'));  // marked invalid
  Press(keys::Alt('e'));
  Idle();
  // 50 and 1296 MHz.
  Press(keys::AltDigit(1));
  Idle();
  Later(10);
  LogContact("g4abc", "1", "io91wm");
  Press(keys::AltDigit(4));
  Idle();
  Later(10);
  LogContact("oz1xyz", "3", "jo65dq");
  // 144 MHz again at 13:30: after the other bands' contacts in time.
  Press(keys::AltDigit(2));
  Idle();
  Later(10);
  LogContact("sm6xyz", "6", "jo57aa");
  std::string before = Score();
  // LA9ZZ's call erased on its logged line, and the entry line moved on.
  Press(keys::Up, 2);
  Press(keys::Backspace, 5);
  Press(keys::Up);
  Press(keys::CtrlEnd);
  Idle();
  std::string afterErasing = Score();
  PrintLog({"IARU R1 VHF", "IC-9700", "100", "IC-9700", "2X 11 EL. YAGI", "350"});
  Quit();

  // The erased call scores nothing on the screen, nor in its record.
  int erasedPoints = std::stoi(before) - std::stoi(afterErasing);
  EXPECT_GT(erasedPoints, 0) << before << " -> " << afterErasing;
  std::string log144 = machine.ReadFile("TEST.144");
  ASSERT_EQ(log144.size(), 6u * 58);
  EXPECT_EQ(log144[4 * 58 + 17], '\0') << "the call of contact 5 is empty";
  EXPECT_EQ(log144.substr(4 * 58 + 56, 2), std::string(2, '\0')) << "and its points 0";

  Start();  // the next day
  // PRINTLOG again, Enter through the dialog: what the band had stays.
  PrintLog({"", "", "", "", "", ""});
  Command("edi");
  Command("cabrillo");
  Type("8iaru-r1-vhf");
  Press(keys::Enter);
  Idle();
  Command("adif");

  // EDI: the station kept, the claims worked out again here.
  std::string edi144 = machine.ReadFile("TEST_144.EDI");
  EXPECT_EQ(ValueOf(edi144, "TName="), "IARU R1 VHF");
  EXPECT_EQ(ValueOf(edi144, "STXEq="), "IC-9700");
  EXPECT_EQ(ValueOf(edi144, "SPowe="), "100");
  EXPECT_EQ(ValueOf(edi144, "SAnte="), "2X 11 EL. YAGI");
  int claim144 = Claim("JO62QM") + Claim("KP20LE") + Claim("JO57AA");
  EXPECT_EQ(ValueOf(edi144, "CQSOP="), std::to_string(claim144));
  EXPECT_EQ(ValueOf(edi144, "CQSOs="), "3;1");
  EXPECT_EQ(ValueOf(edi144, "CWWLs="), "3;0;1");
  EXPECT_TRUE(Contains(edi144, ";OE/DL1ABC;1;59;002;59;002;;JN78AA;0;;;;D\r\n")) << edi144;
  EXPECT_TRUE(Contains(edi144, ";PA0XX;1;59;003;59;003;;JO22;0;;;;\r\n")) << edi144;
  EXPECT_TRUE(Contains(edi144, ";ERROR;2;599;005;599;005;;;0;;;;\r\n")) << "the erased call\n" << edi144;
  std::string edi1296 = machine.ReadFile("TEST_1G2.EDI");
  EXPECT_EQ(ValueOf(edi1296, "TDate="), "20261222;20261222") << "no 32nd of January";
  EXPECT_TRUE(Contains(edi1296, "\r\n[QSORecords;1]\r\n")) << edi1296;
  EXPECT_FALSE(Contains(edi1296, "270132")) << edi1296;
  EXPECT_FALSE(Contains(edi1296, "2575")) << edi1296;
  EXPECT_TRUE(Contains(edi1296, "impossible date or time 2 (left out: nr 1, nr 2)")) << edi1296;
  int claim432 = Claim("JO73AA");
  int claim50 = Claim("IO91WM");
  int claim1296 = Claim("JO65DQ");
  EXPECT_EQ(ValueOf(machine.ReadFile("TEST_432.EDI"), "CToSc="), std::to_string(claim432));
  EXPECT_EQ(ValueOf(machine.ReadFile("TEST_50.EDI"), "CToSc="), std::to_string(claim50));
  EXPECT_EQ(ValueOf(edi1296, "CToSc="), std::to_string(claim1296));

  // The printed log: its points column adds up to its cover's claim.
  std::string printed = machine.ReadFile("TEST.2M");
  EXPECT_TRUE(Contains(printed, "   TX         : IC-9700 ")) << "the second PRINTLOG kept the station";
  EXPECT_TRUE(Contains(printed, "   Claimed score: " + platform::FormatInt(claim144, 7) + " "));
  long columns = 0, pages = 0;
  for (const std::string& line : Lines(printed)) {
    if (line.size() == 71 && line[9] == '-' && line[12] == '-' && std::isdigit(static_cast<unsigned char>(line[7]))) {
      columns += std::stol(line.substr(66));
    }
    if (line.find("This page :") != std::string::npos) pages += std::stol(line.substr(line.find(':') + 1));
  }
  EXPECT_EQ(columns, claim144);
  EXPECT_EQ(pages, claim144);
  EXPECT_TRUE(Contains(printed, "    5  22-12-26  1240 CW   " + std::string(14, ' ') + " 599 005 599 005  CANCELLED!"))
      << printed;
  std::string report = machine.ReadFile("TEST.RE2");
  EXPECT_TRUE(Contains(report, "    TOTAT SCORE     -    " + std::to_string(claim144) + "\r\n")) << report;
  EXPECT_TRUE(Contains(report, "    TOTAL QSO       -    5\r\n")) << "not the erased call";

  // Cabrillo: the strict reader takes it; one time order; the claim is the
  // EDI files'.
  std::string cabrillo = machine.ReadFile("TEST.CBR");
  exports::testing::CabrilloLog read = exports::testing::ReadCabrillo(cabrillo);
  EXPECT_EQ(read.problems, std::vector<std::string>{}) << cabrillo;
  EXPECT_EQ(read.Value("CONTEST"), "IARU-R1-VHF");
  EXPECT_EQ(read.Value("CLAIMED-SCORE"), std::to_string(claim144 + claim432 + claim50 + claim1296));
  ASSERT_EQ(read.qsos.size(), 8u) << "X-QSO for the erased and the invalid, none for the impossible";
  EXPECT_EQ(read.qsos.back().call, "SM6XYZ");
  EXPECT_EQ(read.qsos[4].band, "432");

  // ADIF: both readers take the file; no record without a call.
  SKIP_WITHOUT_ADIF_PARSERS();
  std::string adif = machine.ReadFile("TEST.ADI");
  EXPECT_FALSE(Contains(adif, "<call:0>"));
  exports::testing::Parsed strict = exports::testing::ParsedByTheStrictParser(machine.PathOf("TEST.ADI"));
  ASSERT_EQ(strict.exitCode, 0) << strict.output;
  EXPECT_TRUE(Contains(strict.output, "record 9 CALL=OZ1XYZ\n")) << strict.output;
  EXPECT_FALSE(Contains(strict.output, "record 10 ")) << strict.output;
  EXPECT_TRUE(Contains(strict.output, "record 3 CALL=OE/DL1ABC\n")) << strict.output;
  EXPECT_TRUE(Contains(strict.output, "record 3 COMMENT=duplicate\n")) << strict.output;
  EXPECT_TRUE(Contains(Row(20), "3 QSO LEFT OUT: NO CALL/DATE/TIME")) << Row(20);
  std::string lenient = exports::testing::ParsedByTheLenientParser(machine.PathOf("TEST.ADI"));
  EXPECT_TRUE(Contains(lenient, "record 9 call=OZ1XYZ\n")) << lenient;
}

// A band of 409 squares: every square counts and is listed, on the screen,
// in LOC, on the cover and in the report, as in the EDI file.
TEST_F(ContestManagerTest, EverySquareOfABigBandCountsAndIsListed) {
  WriteContest();
  std::string log;
  std::vector<std::string> squares;
  for (int i = 0; i < 409; ++i) {
    std::string square = {'J', static_cast<char>('A' + i / 100), static_cast<char>('0' + i % 100 / 10),
                          static_cast<char>('0' + i % 10)};
    squares.push_back(square);
    std::string call = "DL" + std::to_string(i + 1) + "X";
    core::QsoRecord record = HandEdited(i + 1, call.c_str(), "221226", "1200", (square + "AA").c_str());
    log.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  machine.WriteFile("TEST.144", log);
  Start();
  EXPECT_EQ(Cells(74, 15, 5), "  409") << Row(15);

  auto area = [] {
    std::string text;
    for (int row = 19; row <= 25; ++row) text += harness::ScreenBytes(1, row, 60);
    return text;
  };
  Command("loc");
  for (int pause = 0; pause < 409 / 58; ++pause) {  // before positions 58, 116, ... 406
    EXPECT_TRUE(Contains(area(), " >>>")) << area();
    Press(keys::Space);
    Idle();
  }
  EXPECT_TRUE(Contains(area(), "JE08  <409>")) << area();

  PrintLog({"BIG", "", "", "", "", ""});
  EXPECT_TRUE(Contains(machine.ReadFile("TEST.2M"), "   LOC SQR: 409\r\n"));
  std::string report = machine.ReadFile("TEST.RE2");
  EXPECT_TRUE(Contains(report, "    WKD(Loc)   -  409 ")) << report;
  for (const std::string& square : squares) EXPECT_TRUE(Contains(report, square + " =   1; ")) << square;
  Command("edi");
  EXPECT_EQ(ValueOf(machine.ReadFile("TEST_144.EDI"), "CWWLs="), "409;0;1");
}

}  // namespace
}  // namespace e2e
