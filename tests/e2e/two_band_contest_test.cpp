// A small contest on two bands logged with the keys, its station described
// with PRINTLOG on each band, the program started again, and every log for
// the contest manager written: what each file says must agree with the
// others and with the screen, and every reader must take it.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/log_file_text.h"
#include "e2e/logger_fixture.h"
#include "export/adif_parsers.h"

namespace e2e {
namespace {

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class TwoBandContestTest : public LoggerTest {
 protected:
  void PrintLog(std::initializer_list<std::string_view> answers) {
    Command("printlog");
    for (std::string_view answer : answers) {
      Type(answer);
      Press(keys::Enter);
    }
    Type("30");
    Press(keys::Enter);
    Idle();
  }
  // The QSO SSB and QSO CW counts of the statistics panel.
  int ScreenContacts() {
    return std::stoi(Cells(74, 20, 5)) + std::stoi(Cells(74, 21, 5));
  }
};

TEST_F(TwoBandContestTest, EveryLogAgreesAndEveryReaderTakesIt) {
  SKIP_WITHOUT_ADIF_PARSERS();
  WriteContest();
  Start();
  // 144 MHz in SSB: a station, the same one portable (a duplicate), one
  // without a locator, one with a locator of no square, one with a square
  // only, then one in CW, and one marked invalid afterwards.
  LogContact("dl0gth", "1", "jo50jp");
  LogContact("dl0gth/p", "2", "jo50jp");
  LogContact("sp6abc", "3", "");
  LogContact("sp2abc", "4", "sn79aa");
  LogContact("pa0xx", "5", "jo22");
  Press(keys::AltF(4));
  LogContact("ok1kz/p", "6", "jn79us");
  LogContact("9a2xy", "7", "jn75aa");
  Press(keys::Up);
  Press(keys::Alt('w'));
  Press(keys::Alt('e'));
  Idle();
  int contacts144 = ScreenContacts();
  // 432 MHz: the same station again (not a duplicate on another band), and one more.
  Press(keys::AltDigit(3));
  Idle();
  // The database (AU) knows DL0GTH's locator by now: Enter in the serial
  // field completes the contact.
  Type("dl0gth");
  Press(keys::Enter, 3);
  Type("1");
  Press(keys::Enter);
  Idle();
  LogContact("oz1xyz", "2", "jo55ww");
  PrintLog({"IARU R1 UHF", "IC-9700", "75", "IC-9700", "21 EL. YAGI", "352"});
  Press(keys::AltDigit(2));
  Idle();
  PrintLog({"IARU R1 VHF", "IC-9700", "100", "IC-9700", "2X 11 EL. YAGI", "350"});
  Quit();

  Start();  // the next day
  Command("edi");
  Command("cabrillo");
  Type("8");
  Press(keys::Enter);
  Type("iaru-r1-vhf");
  Press(keys::Enter);
  Idle();
  Command("adif");

  // Each band's EDI file carries the station PRINTLOG was given on it.
  std::string edi144 = machine.ReadFile("TEST_144.EDI");
  std::string edi432 = machine.ReadFile("TEST_432.EDI");
  EXPECT_EQ(ValueOf(edi144, "TName="), "IARU R1 VHF");
  EXPECT_EQ(ValueOf(edi144, "SPowe="), "100");
  EXPECT_EQ(ValueOf(edi144, "SAnte="), "2X 11 EL. YAGI");
  EXPECT_EQ(ValueOf(edi432, "TName="), "IARU R1 UHF");
  EXPECT_EQ(ValueOf(edi432, "SPowe="), "75");
  EXPECT_EQ(ValueOf(edi432, "SAnte="), "21 EL. YAGI");
  EXPECT_EQ(ValueOf(edi432, "SAntH="), ";352");

  // One claimed score: the Cabrillo file claims what the EDI files claim.
  std::string cabrillo = machine.ReadFile("TEST.CBR");
  long claimed144 = std::stol(ValueOf(edi144, "CToSc="));
  long claimed432 = std::stol(ValueOf(edi432, "CToSc="));
  EXPECT_EQ(ValueOf(cabrillo, "CLAIMED-SCORE: "), std::to_string(claimed144 + claimed432));
  EXPECT_EQ(ValueOf(cabrillo, "CONTEST: "), "IARU-R1-VHF");
  EXPECT_EQ(ValueOf(cabrillo, "OPERATORS: "), "SM5ABC");
  EXPECT_TRUE(Contains(Row(20), "CLAIMED " + std::to_string(claimed144 + claimed432) + " BY IARU R1 RULE")) << Row(20);

  // The counts: every line of the band is on the screen, the cover page,
  // the report, the EDI and the Cabrillo file; the valid ones are the EDI's.
  EXPECT_EQ(contacts144, 7);
  std::string counts = "QSO lines 7: valid 2, duplicates 1, no full locator 3, invalid 1";
  std::string printed = machine.ReadFile("TEST.2M");
  std::string report = machine.ReadFile("TEST.RE2");
  EXPECT_TRUE(Contains(printed, "   Numbers of Contacts:    7 "));
  EXPECT_TRUE(Contains(printed, "\r\n   " + counts + "\r\n"));
  EXPECT_TRUE(Contains(printed, "   Claimed score: " + std::string(7 - std::to_string(claimed144).size(), ' ') +
                                    std::to_string(claimed144) + " "))
      << "the cover claims the EDI file's score";
  EXPECT_TRUE(Contains(report, "\r\n    " + counts + "\r\n"));
  EXPECT_TRUE(Contains(report, "    TOTAT SCORE     -    " + std::to_string(claimed144) + "\r\n"))
      << "the report's total is the claim";
  EXPECT_TRUE(Contains(edi144, "\r\n[QSORecords;7]\r\n"));
  EXPECT_TRUE(Contains(edi144, "\r\n" + counts + "\r\n"));
  EXPECT_EQ(ValueOf(edi144, "CQSOs="), "2;1");
  EXPECT_EQ(Count(cabrillo, "QSO:   144 "), 7);

  // The printed log's columns line up under its heading.
  std::vector<std::string> lines = Lines(printed);
  auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("   Nr "); });
  ASSERT_NE(heading, lines.end());
  int contactLines = 0;
  for (auto line = heading + 2; line != lines.end() && !line->starts_with("  --"); ++line, ++contactLines) {
    for (std::size_t column : {41u, 49u, 53u, 58u}) EXPECT_EQ((*line)[column], ' ') << *line;
    EXPECT_TRUE(line->size() == 71 || line->ends_with("CANCELLED!")) << *line;
  }
  EXPECT_EQ(contactLines, 7);

  // Both ADIF readers take every contact of both bands.
  std::string path = machine.PathOf("TEST.ADI");
  exports::testing::Parsed strict = exports::testing::ParsedByTheStrictParser(path);
  ASSERT_EQ(strict.exitCode, 0) << strict.output;
  EXPECT_TRUE(Contains(strict.output, "record 8 CALL=DL0GTH\n")) << strict.output;
  EXPECT_TRUE(Contains(strict.output, "record 9 CALL=OZ1XYZ\n")) << strict.output;
  EXPECT_FALSE(Contains(strict.output, "record 10 "));
  EXPECT_TRUE(Contains(strict.output, "record 4 COMMENT=locator SN79AA\n"));
  EXPECT_TRUE(Contains(strict.output, "record 9 CONTEST_ID=IARU-R1-VHF\n"));
  std::string lenient = exports::testing::ParsedByTheLenientParser(path);
  EXPECT_TRUE(Contains(lenient, "record 9 call=OZ1XYZ\n"));
}

}  // namespace
}  // namespace e2e
