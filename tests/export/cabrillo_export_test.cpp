#include "export/cabrillo_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/cabrillo_reader.h"
#include "export/export_text.h"
#include "harness/keys.h"
#include "harness/must_write.h"
#include "harness/screen_capture.h"
#include "logbook/band_table.h"
#include "logbook/logbook_fixture.h"
#include "logbook/program_version.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "screen/window_stack.h"

namespace exports::testing {
namespace {

using core::QsoRecord;
using core::testing::Bytes;

// A contact of the log, logged on 24 May 1999 at 1234.
QsoRecord Contact(int index, std::string_view call, std::string_view mode, std::string_view loc, int16_t points) {
  QsoRecord record = core::testing::Contact(index, call, mode, loc, points);
  record.Date = "240599";
  record.Utc = "1234";
  return record;
}

class CabrilloExportTest : public core::testing::LogbookTest {
 protected:
  CabrilloExportTest() {
    core::ContestTitle = "IARU R1 VHF";
    core::OwnCall = "SM5XYZ";
    core::OwnLocator = "JO89XI";
    core::Operators = "SM5XYZ SM5ABC";
    core::HomeAddress = "Box 12, 123 45 Stockholm";
    core::Category = "MULTI-OP";
    screen::InitWindowStack();
  }

  void WriteBand(int band, const std::vector<QsoRecord>& contacts) {
    std::string bytes;
    for (const QsoRecord& contact : contacts) bytes += Bytes(contact);
    machine.WriteFile(core::BandLogFileName(band), bytes);
  }
  void ClearBands() {
    for (int band = 1; band <= core::BandCount; ++band) machine.WriteFile(core::BandLogFileName(band), "");
  }
  // Runs the export on the foreground to its end (no file to replace),
  // choosing CQ-VHF in the contest picker.
  void Export() {
    std::filesystem::remove(machine.PathOf("TEST.CBR"));
    machine.Type("7\r");
    machine.Run([] { harness::MustWrite(ExportCabrillo); });
    ASSERT_TRUE(machine.WaitEnded());
  }
  std::string Cbr() const { return machine.ReadFile("TEST.CBR"); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::string text = Cbr();
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) {
        lines.push_back(text.substr(at) + " (no CR LF)");
        break;
      }
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  // The value of a header tag, or "(none)".
  std::string Tag(const std::string& tag) const {
    for (const std::string& line : Lines()) {
      if (line.rfind(tag + ": ", 0) == 0) return line.substr(tag.size() + 2);
    }
    return "(none)";
  }
};

// True when the text has the shape, where "d" stands for a digit.
bool Shaped(std::string_view text, std::string_view shape) {
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

// What is wrong with a QSO line by the template's column rules, or empty:
//
//   QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ****** ****** ************* nnn ****** ******
//
// twelve fields, the band right-aligned in its five columns and every other
// field starting in its column, or one blank after a longer field before it.
std::string ColumnFaults(const std::string& line) {
  static const std::set<std::string> bands = {"50", "144", "432", "1.2G", "2.3G", "3.4G", "5.7G", "10G"};
  constexpr std::size_t widths[12] = {5, 2, 10, 4, 13, 3, 6, 6, 13, 3, 6, 6};

  std::size_t position = line.rfind("QSO: ", 0) == 0 ? 5 : line.rfind("X-QSO: ", 0) == 0 ? 7 : 0;
  if (position == 0) return "no QSO: tag";
  for (char c : line) {
    if (c < 32 || c > 126) return "a byte outside printable ASCII";
  }
  if (line.back() == ' ') return "blanks at the end";
  std::vector<std::string> fields;
  std::istringstream words(line.substr(position));
  for (std::string word; words >> word;) fields.push_back(word);
  if (fields.size() != 12) return std::to_string(fields.size()) + " fields";
  if (!bands.contains(fields[0])) return "band " + fields[0];
  if (fields[1] != "CW" && fields[1] != "PH") return "mode " + fields[1];
  if (!Shaped(fields[2], "dddd-dd-dd")) return "date " + fields[2];
  if (!Shaped(fields[3], "dddd")) return "time " + fields[3];
  for (std::size_t i = 0; i < 12; ++i) {
    std::size_t width = std::max(widths[i], fields[i].size());
    std::size_t start = i == 0 ? position + width - fields[i].size() : position;
    if (line.compare(start, fields[i].size(), fields[i]) != 0) return "field " + std::to_string(i + 1) + " out of its column";
    position += width + 1;
  }
  return {};
}

TEST_F(CabrilloExportTest, ASmallContestIsWrittenWholeInBandOrder) {
  core::CurrentBand = 3;
  QsoRecord on432 = Contact(1, "DL1ABC", "SSB", "JO62QM", 1020);
  on432.Nrr = "012";
  WriteBand(3, {on432});
  WriteBand(2, {Contact(1, "SM5ABC", "CW ", "JO89XI", 612)});
  Export();
  EXPECT_EQ(Cbr(),
            "START-OF-LOG: 3.0\r\n"
            "CREATED-BY: zentclog " + std::string(core::PackageVersion) + "\r\n"
            "CONTEST: CQ-VHF\r\n"
            "CALLSIGN: SM5XYZ\r\n"
            "GRID-LOCATOR: JO89XI\r\n"
            "CATEGORY-OPERATOR: MULTI-OP\r\n"
            "CATEGORY-BAND: ALL\r\n"
            "CATEGORY-MODE: MIXED\r\n"
            "CLAIMED-SCORE: 813\r\n"
            "OPERATORS: SM5XYZ SM5ABC\r\n"
            "ADDRESS: Box 12, 123 45 Stockholm\r\n"
            "SOAPBOX: Claimed 813 by the IARU Region 1 rule: 111.2 km a degree between locator centres + 1\r\n"
            "SOAPBOX: QSO lines 2: valid 2, duplicates 0, no full locator 0, invalid 0\r\n"
            "QSO:   144 CW 1999-05-24 1234 SM5XYZ        599 001    JO89XI SM5ABC        579 001    JO89XI\r\n"
            "QSO:   432 PH 1999-05-24 1234 SM5XYZ        59  001    JO89XI DL1ABC        57  012    JO62QM\r\n"
            "END-OF-LOG:\r\n");
  EXPECT_EQ(harness::ScreenBytes(14, 19, 29), " CABRILLO READY -> TEST.CBR !");
  EXPECT_EQ(harness::ScreenBytes(14, 20, 28), " CLAIMED 813 BY IARU R1 RULE") << "the same claim as the EDI files";
}

TEST_F(CabrilloExportTest, AnEmptyContestIsAValidLogWithoutQsoLines) {
  core::OwnLocator = "";
  core::Operators = " ";
  core::HomeAddress = "";
  core::Category = "SINGLE-OP";
  Export();
  EXPECT_EQ(Cbr(),
            "START-OF-LOG: 3.0\r\n"
            "CREATED-BY: zentclog " + std::string(core::PackageVersion) + "\r\n"
            "CONTEST: CQ-VHF\r\n"
            "CALLSIGN: SM5XYZ\r\n"
            "CATEGORY-OPERATOR: SINGLE-OP\r\n"
            "CATEGORY-BAND: ALL\r\n"
            "CATEGORY-MODE: MIXED\r\n"
            "CLAIMED-SCORE: 0\r\n"
            "SOAPBOX: Claimed 0 by the IARU Region 1 rule: 111.2 km a degree between locator centres + 1\r\n"
            "SOAPBOX: QSO lines 0: valid 0, duplicates 0, no full locator 0, invalid 0\r\n"
            "END-OF-LOG:\r\n");
}

TEST_F(CabrilloExportTest, EveryQsoLineKeepsTheTemplateWhateverTheLogHolds) {
  std::vector<QsoRecord> contacts = {
      Contact(1, "OZ1XYZ/P/MM123", "CW ", "JO65DQ", 390),  // 14 characters
      Contact(2, "SM5\x8F" "BC", "SSB", "JO89XI", 12),      // an Å typed into the call
      Contact(3, "LA9ZZ", "CW ", "", 0),                    // no locator
      Contact(4, "DL1ABC", "CW ", "JO62QM", 612),
      Contact(5, "G4ABC", "CW ", "IO91WM", 1400),
      Contact(1000, "PA0AA", "SSB", "JO22KC", 980),
  };
  contacts[2].Rr = "";
  contacts[3].Date = "24059";  // not six digits: no line, named in the count
  contacts[4].Loc = core::InvalidLocatorMark;
  contacts[4].Points = 0;
  contacts[5].Rs = "5 9";
  contacts[5].Nrr = "1234";
  WriteBand(1, {contacts[0], contacts[1]});
  WriteBand(2, {contacts[2], contacts[3], contacts[4]});
  WriteBand(8, {contacts[5]});
  Export();

  std::vector<std::string> qsoLines;
  for (const std::string& line : Lines()) {
    if (line.find("QSO:") != std::string::npos) qsoLines.push_back(line);
  }
  ASSERT_EQ(qsoLines.size(), 5u);
  for (const std::string& line : qsoLines) EXPECT_EQ(ColumnFaults(line), "") << line;
  EXPECT_EQ(qsoLines[0],
            "QSO:    50 CW 1999-05-24 1234 SM5XYZ        599 001    JO89XI OZ1XYZ/P/MM123 579 001    JO65DQ");
  EXPECT_EQ(qsoLines[1].substr(0, 78), "QSO:    50 PH 1999-05-24 1234 SM5XYZ        59  002    JO89XI SM5?BC        57");
  EXPECT_EQ(qsoLines[2], "QSO:   144 CW 1999-05-24 1234 SM5XYZ        599 003    JO89XI LA9ZZ         -   001    -");
  EXPECT_EQ(qsoLines[3],
            "X-QSO:   144 CW 1999-05-24 1234 SM5XYZ        599 005    JO89XI G4ABC         579 001    -");
  EXPECT_EQ(qsoLines[4], "QSO:   10G PH 1999-05-24 1234 SM5XYZ        59  1000   JO89XI PA0AA         57  1234   JO22KC");
  EXPECT_NE(Cbr().find("impossible date or time 1 (left out: 144 nr 4)\r\n"), std::string::npos) << Cbr();
}

TEST_F(CabrilloExportTest, CategoriesAndTheScoreComeFromTheCountedContacts) {
  QsoRecord invalid = Contact(1, "G4ABC", "SSB", "", 0);
  invalid.Loc = core::InvalidLocatorMark;
  QsoRecord damaged = Contact(3, "LA9ZZ", "CW ", "JP50AA", -5);
  struct Case {
    const char* title;
    std::vector<std::pair<int, std::vector<QsoRecord>>> bands;
    const char* category;
    const char* band;
    const char* mode;
    const char* score;
  };
  const Case cases[] = {
      {"one band, CW", {{2, {Contact(1, "SM5ABC", "CW ", "JO89XI", 0), Contact(2, "DL1ABC", "CW ", "JO62QM", 20000)}}},
       "SINGLE-OP", "2M", "CW", "813"},  // the points are counted afresh, as the EDI files count them
      {"50 MHz, SSB, a damaged point count", {{1, {Contact(1, "SM5ABC", "SSB", "JO89XI", 612), damaged}}},
       "MULTI-OP", "6M", "MIXED", "452"},
      {"a band with only an invalid contact", {{7, {Contact(1, "SM5ABC", "SSB", "JO89XI", 7)}}, {3, {invalid}}},
       "", "5.7G", "SSB", "1"},
      {"two bands", {{2, {Contact(1, "SM5ABC", "CW ", "JO89XI", 1)}}, {8, {Contact(1, "DL1ABC", "SSB", "JO62QM", 2)}}},
       "MULTI-OP", "ALL", "MIXED", "813"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ClearBands();
    for (const auto& [band, contacts] : c.bands) WriteBand(band, contacts);
    core::Category = c.category;
    Export();
    EXPECT_EQ(Tag("CATEGORY-OPERATOR"), std::string(c.category).empty() ? "SINGLE-OP" : c.category);
    EXPECT_EQ(Tag("CATEGORY-BAND"), c.band);
    EXPECT_EQ(Tag("CATEGORY-MODE"), c.mode);
    EXPECT_EQ(Tag("CLAIMED-SCORE"), c.score);
  }
}

TEST_F(CabrilloExportTest, HeaderValuesAreAsciiAndTheAddressFitsItsLines) {
  core::OwnCall = "SM5 \x8FXYZ";
  core::ContestTitle = " R\x94" "DA ";
  core::HomeAddress = "Hans Svensson, Storgatan 1, 123 45 Stockholm, Sweden, just north of the old bridge";
  WriteBand(2, {Contact(1, "SM5ABC", "CW ", "JO89XI", 612)});
  Export();
  EXPECT_EQ(Tag("CALLSIGN"), "SM5?XYZ");
  EXPECT_EQ(Tag("CONTEST"), "CQ-VHF") << "the identifier chosen, not the title";
  std::vector<std::string> address;
  for (const std::string& line : Lines()) {
    if (line.rfind("ADDRESS: ", 0) == 0) address.push_back(line.substr(9));
  }
  EXPECT_EQ(address, (std::vector<std::string>{"Hans Svensson, Storgatan 1, 123 45 Stockholm,",
                                               "Sweden, just north of the old bridge"}));
  EXPECT_NE(Cbr().find("SM5?XYZ       599 001"), std::string::npos) << "the own call in the QSO lines too";
}

TEST(CabrilloAddress, LinesOfAtMostFortyFiveCharactersAndAtMostSix) {
  EXPECT_EQ(CabrilloAddressLines("  "), std::vector<std::string>{});
  EXPECT_EQ(CabrilloAddressLines(" Box 12,  Stockholm "), std::vector<std::string>{"Box 12, Stockholm"});
  const std::string longWord(50, 'x');
  EXPECT_EQ(CabrilloAddressLines("a " + longWord), (std::vector<std::string>{"a", std::string(45, 'x'), "xxxxx"}));
  // Words of 23 characters: one a line would need 11 lines, so the text is cut every 45 characters.
  std::string words;
  for (int i = 0; i < 10; ++i) words += std::string(22, static_cast<char>('a' + i)) + " ";
  words += std::string(25, 'z');
  ASSERT_EQ(words.size(), 255u);
  std::vector<std::string> lines = CabrilloAddressLines(words);
  ASSERT_EQ(lines.size(), 6u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 45u);
    joined += line;
  }
  EXPECT_EQ(WithoutBlanks(joined), WithoutBlanks(words)) << "nothing but blanks is lost";
}

// The contest is picked from the VHF contests of the Cabrillo list or typed
// as one token, and kept in TEST.LGD for the next export.
TEST_F(CabrilloExportTest, TheContestIsPickedOrTypedAndKeptWithTheContest) {
  WriteBand(2, {Contact(1, "SM5ABC", "CW ", "JO89XI", 612)});
  auto startExport = [&] {
    std::filesystem::remove(machine.PathOf("TEST.CBR"));
    machine.Run([] { harness::MustWrite(ExportCabrillo); });
    ASSERT_TRUE(machine.WaitIdle());
  };
  startExport();
  EXPECT_NE(harness::ScreenLine(7).find(" CONTEST (CABRILLO) "), std::string::npos) << harness::ScreenLine(7);
  EXPECT_EQ(harness::ScreenBytes(23, 8, 15), "1. ARRL-VHF-JAN");
  EXPECT_EQ(harness::ScreenBytes(23, 14, 9), "7. CQ-VHF");
  EXPECT_EQ(harness::ScreenBytes(23, 15, 10), "8. OTHER: ");
  EXPECT_EQ(harness::AttributeAt(30, 15) & 0x20, 0x20) << "nothing kept yet: the bar on the free entry";
  machine.Press(harness::keys::Enter);
  machine.Type("iaru r1");  // two words: not taken
  machine.Press(harness::keys::Enter);
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_FALSE(machine.Ended());
  machine.Press(harness::keys::Backspace, 3);
  machine.Type("-r1-vhf");
  machine.Press(harness::keys::Enter);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(Tag("CONTEST"), "IARU-R1-VHF");
  EXPECT_EQ(machine.ReadFile("TEST.LGD"), "CONTEST-ID=IARU-R1-VHF\r\n");

  // The next time the bar starts on what was kept; Enter takes it, Esc
  // leaves without writing anything.
  startExport();
  EXPECT_EQ(harness::ScreenBytes(23, 15, 21), "8. OTHER: IARU-R1-VHF");
  machine.Press(harness::keys::Esc);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_FALSE(machine.FileExists("TEST.CBR"));
  startExport();
  machine.Press(harness::keys::Enter, 2);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(Tag("CONTEST"), "IARU-R1-VHF");
  startExport();
  machine.Type("2");
  machine.Press(harness::keys::Enter);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(Tag("CONTEST"), "ARRL-VHF-JUN");
  EXPECT_EQ(machine.ReadFile("TEST.LGD"), "CONTEST-ID=ARRL-VHF-JUN\r\n");
}

// Typing 8 opens the free entry at once: what follows goes into its field,
// and a "1" in it never moves the bar to the first contest of the list.
TEST_F(CabrilloExportTest, EightOpensTheFreeEntryForWhatIsTypedAfterIt) {
  WriteBand(2, {Contact(1, "SM5ABC", "CW ", "JO89XI", 612)});
  machine.Run([] { harness::MustWrite(ExportCabrillo); });
  ASSERT_TRUE(machine.WaitIdle());
  machine.Type("8iaru-r1-vhf");
  machine.Press(harness::keys::Enter);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(Tag("CONTEST"), "IARU-R1-VHF");
  EXPECT_EQ(machine.ReadFile("TEST.LGD"), "CONTEST-ID=IARU-R1-VHF\r\n");
}

// The QSO lines of all bands in one time order, which the readers of the
// format demand; FM where the log or NAME.FRQ says so.
TEST_F(CabrilloExportTest, TheBandsAreMergedInTimeOrderAndAStrictReaderTakesTheLog) {
  auto at = [](QsoRecord record, const char* date, const char* utc) {
    record.Date = date;
    record.Utc = utc;
    return record;
  };
  WriteBand(2, {at(Contact(1, "SM5ABC", "CW ", "JO89XJ", 1), "240599", "1200"),
                at(Contact(2, "DL1ABC", "SSB", "JO62QM", 1), "240599", "1500"),
                at(Contact(3, "OZ1XYZ", "SSB", "JO65DQ", 1), "250599", "0100")});
  WriteBand(3, {at(Contact(1, "SM5ABC", "CW ", "JO89XJ", 1), "240599", "1230"),
                at(Contact(2, "LA9ZZ", "FM ", "JP50AA", 1), "240599", "1600")});
  WriteBand(4, {at(Contact(1, "OH2XYZ", "CW ", "KP20LE", 1), "231298", "2359")});  // a day before all others
  machine.WriteFile("TEST.FRQ", "144 3 145500000 FM\r\n");
  Export();
  CabrilloLog log = ReadCabrillo(Cbr());
  EXPECT_EQ(log.problems, std::vector<std::string>{}) << Cbr();
  std::vector<std::string> order;
  for (const CabrilloQso& q : log.qsos) order.push_back(q.band + " " + q.mode + " " + q.call);
  EXPECT_EQ(order, (std::vector<std::string>{"1.2G CW OH2XYZ", "144 CW SM5ABC", "432 CW SM5ABC", "144 PH DL1ABC",
                                             "432 FM LA9ZZ", "144 FM OZ1XYZ"}));
  EXPECT_EQ(log.Value("CATEGORY-MODE"), "MIXED");
}

// OPERATORS holds calls only; a name is the NAME.
TEST_F(CabrilloExportTest, OperatorsAreCallsAndANameIsTheName) {
  const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
      {"JAN NOVAK", {"(none)", "JAN NOVAK"}},
      {"OK1ABC, OK1XYZ", {"OK1ABC OK1XYZ", "(none)"}},
      {"Jan Novak OK1ABC", {"OK1ABC", "Jan Novak"}},
  };
  for (const auto& [field, expected] : cases) {
    core::Operators = field;
    Export();
    EXPECT_EQ(Tag("OPERATORS"), expected.first) << field;
    EXPECT_EQ(Tag("NAME"), expected.second) << field;
  }
}

TEST_F(CabrilloExportTest, AnExistingFileIsKeptUnlessTheAnswerIsYes) {
  WriteBand(2, {Contact(1, "SM5ABC", "CW ", "JO89XI", 612)});
  machine.WriteFile("TEST.CBR", "old file");
  machine.Run([] { harness::MustWrite(ExportCabrillo); });
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_NE(harness::ScreenLine(22).find("  File TEST.CBR exist! Overwrite? Y/N"), std::string::npos)
      << harness::ScreenLine(22);
  machine.Type("n");
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(Cbr(), "old file");

  // The answer typed ahead (a yes with the contest picked behind it), with a
  // key behind it that a refusal discards.
  for (const char* answer : {"n", "\x1b", "Y", "y"}) {
    SCOPED_TRACE(answer[0] == 27 ? "Esc" : answer);
    bool yes = answer[0] == 'Y' || answer[0] == 'y';
    machine.WriteFile("TEST.CBR", "old file");
    machine.Type(std::string(answer) + (yes ? "7\r" : "x"));
    bool keysLeft = true;
    machine.Run([&] {
      platform::Window(1, 1, 80, 25);
      platform::ClrScr();
      harness::MustWrite(ExportCabrillo);
      keysLeft = platform::KeyPressed();
    });
    ASSERT_TRUE(machine.WaitEnded());
    EXPECT_EQ(Cbr() == "old file", !yes);
    EXPECT_EQ(harness::ScreenBytes(14, 19, 29) == " CABRILLO READY -> TEST.CBR !", yes);
    EXPECT_FALSE(keysLeft) << "the keys typed ahead are discarded";
  }
}

}  // namespace
}  // namespace exports::testing
