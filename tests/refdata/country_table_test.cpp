#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "logbook/qso_record.h"
#include "platform/text_output.h"
#include "refdata_fixture.h"

namespace refdata::testing {
namespace {

class CountryTableTest : public RefdataTest {
 protected:
  void Load(std::string_view bytes) {
    machine.WriteFile("EU_CTY.DAT", bytes);
    LoadCountryTable();
  }
  static std::vector<std::pair<std::string, std::string>> Entries() {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const CountryEntry& entry : CountryTable) entries.emplace_back(entry.Code.Str(), entry.Prefix.Str());
    return entries;
  }
  using Pairs = std::vector<std::pair<std::string, std::string>>;
};

TEST_F(CountryTableTest, LinesGiveTheCodeAndThePrefixesBeforeEachComma) {
  Load("# comment, with commas,\r\n"
       "\r\n"
       "OH ,OH,OF, OG ,OI,\r\n"
       "OH0,OH0,OHZERO,trailing\r\n"  // cut to 4; no comma after the last item
       "NOCOMMA\r\n"
       "G  ,G,M,2\r\n");              // LF-less last line
  EXPECT_EQ(Entries(), (Pairs{{"OH ", "OH"}, {"OH ", "OF"}, {"OH ", "OG"}, {"OH ", "OI"},
                              {"OH0", "OH0"}, {"OH0", "OHZE"}, {"G  ", "G"}, {"G  ", "M"}}));
}

TEST_F(CountryTableTest, TheLongestLeadingPartWinsAndTheFirstLineBetweenEqualPrefixes) {
  Load("S  ,S,\r\nSM ,SM,\r\nOH ,OH,\r\nOH0,OH0,\r\nXX ,OH,\r\n");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SM5ABC", "SM "},    // S is reached only after SM5ABC .. SM
      {"SM5ABC/P", "SM "},  // a portable suffix does not disturb the match
      {"SA1A", "S  "},
      {"OH0/SM5ABC", "OH0"},  // a prefix in front decides
      {"OH2BH", "OH "},       // not XX: the first line wins
      {"G4ABC", ""},
      {"", ""},
  };
  for (const auto& [call, code] : cases) EXPECT_EQ(CountryOfCall(call), code) << call;
}

TEST_F(CountryTableTest, AtMost599PrefixesAreHeldAndTheNextLineIsNotRead) {
  std::string file;
  for (int i = 0; i < 598; ++i) file += "AAA,P" + std::to_string(i) + ",\r\n";
  file += "BBB,Q1,Q2,Q3,\r\nCCC,R1,\r\n";
  Load(file);
  ASSERT_EQ(CountryTable.size(), 599u);
  EXPECT_EQ(CountryTable.back().Code, "BBB");
  EXPECT_EQ(CountryTable.back().Prefix, "Q1");
  EXPECT_EQ(CountryOfCall("Q2X"), "");
  ReleaseCountryTable();
  EXPECT_TRUE(CountryTable.empty());
}

TEST_F(CountryTableTest, ALineLongerThan255CharactersIsReadWholeAndTheNextLineStaysALine) {
  std::string longLine = "LNG,";
  for (int i = 0; i < 80; ++i) longLine += "L" + std::to_string(i % 10) + std::to_string(i / 10) + ",";
  ASSERT_GT(longLine.size(), 255u);
  Load(longLine + "\r\nSM ,SM,\r\n");
  EXPECT_EQ(CountryTable.size(), 81u);
  EXPECT_EQ(CountryOfCall("L97ABC"), "LNG");  // the last item of the long line
  EXPECT_EQ(CountryOfCall("SM5ABC"), "SM ");   // the next line is a line of its own
}

TEST_F(CountryTableTest, EmptyJunkAndLinefeedFilesReadWithoutHarm) {
  Load("");
  EXPECT_TRUE(CountryTable.empty());
  // Lines "\0\xFF,\x1A" and "," (a lone CR ends a line too) hold no prefix
  // ended by a comma; ",,\x7F" holds an empty one.
  constexpr char junk[] = "\x00\xFF,\x1A\r,\n\n,,\x7F";
  Load(std::string(junk, sizeof junk - 1));
  EXPECT_EQ(CountryTable.size(), 1u);
  EXPECT_EQ(CountryOfCall("SM5ABC"), "");
  Load("SM ,SM,\nOH ,OH,\n");
  EXPECT_EQ(CountryOfCall("OH1A"), "OH ");
}

TEST_F(CountryTableTest, CountriesAreTalliedInTheOrderMetAndTheHundredFirstIsNotCounted) {
  for (std::string_view code : {"OH ", "OH ", "", "SM "}) CountCountry(code);
  ASSERT_EQ(CountriesWorked.Number, 2);
  EXPECT_EQ(CountriesWorked.Items[1].Code, "OH ");
  EXPECT_EQ(CountriesWorked.Items[1].Count, 2);
  EXPECT_EQ(CountriesWorked.Items[2].Code, "SM ");
  EXPECT_EQ(CountriesWorked.Items[2].Count, 1);

  ClearCountriesWorked();
  for (int i = 0; i < 101; ++i) CountCountry("C" + std::to_string(i));
  CountCountry("C100");
  CountCountry("C99");
  EXPECT_EQ(CountriesWorked.Number, 100);
  EXPECT_EQ(CountriesWorked.Items[100].Code, "C99");
  EXPECT_EQ(CountriesWorked.Items[100].Count, 2);
}

// Alt-C, driven through the display routine on a log of ten contacts.
class CountriesShownTest : public CountryTableTest {
 protected:
  CountriesShownTest() {
    machine.WriteFile("EU_CTY.DAT", "OH ,OH,\r\nSM ,SM,\r\nDL ,DL,DK,\r\n");
    LogCalls({"XX1XX", "OH2BH", "OH1XYZ", "SM6ABC", "DL1ABC", "DK5XY", "OH3Z", "SM7A", "G4ABC", "DL2X"});
    core::Record(3).Loc = core::InvalidLocatorMark;  // marked invalid: not counted
    platform::GotoXY(12, 4);
  }
  static std::string AreaRow(int row) { return harness::ScreenBytes(1, 18 + row, 61); }
};

TEST_F(CountriesShownTest, TheListShowsEachCountryWithItsContactsSixToALine) {
  ShowCountriesWorked();
  EXPECT_EQ(AreaRow(1), "(OH   2)  (SM   2)  (DL   3)  " + std::string(31, ' '));
  EXPECT_EQ(AreaRow(2), std::string(61, ' '));
  platform::TextState state = platform::GetTextState();
  EXPECT_EQ(state.top, 9);  // the log window is current again, the cursor where it was
  EXPECT_EQ(state.cursorColumn, 12);
  EXPECT_EQ(state.cursorRow, 4);
  EXPECT_EQ(state.attribute, 0x2F);
  EXPECT_TRUE(CountryTable.empty()) << "the table lives only for the counting pass";
}

TEST_F(CountriesShownTest, TheProgressFigureStopsShortOfAHundred) {
  EXPECT_EQ(CountingProgress(1), " 9.1% LOG");
  EXPECT_EQ(CountingProgress(10), "90.9% LOG");
}

TEST_F(CountriesShownTest, WithoutTheFileNothingOnTheScreenChanges) {
  std::remove(machine.PathOf("EU_CTY.DAT").c_str());
  std::string before = harness::ScreenDump();
  ShowCountriesWorked();
  EXPECT_EQ(harness::ScreenDump(), before);
  EXPECT_EQ(CountriesWorked.Number, 0);
  EXPECT_FALSE(TallyCountriesWorked());
}

TEST_F(CountriesShownTest, ManyCountriesScrollTheAreaAndACodeCannotMoveTheCursor) {
  std::string file;
  for (int i = 0; i < 50; ++i) {
    std::string prefix = "P" + std::to_string(i);
    std::string code = i < 49 ? (i < 10 ? "C0" : "C") + std::to_string(i) : std::string("\bB\a");
    file += code + "," + prefix + ",\r\n";
    core::Record(i + 1).Call = prefix + "A";
    core::Record(i + 1).Loc = "JO89XI";
  }
  core::NextIndex = core::CurrentIndex = 51;
  machine.WriteFile("EU_CTY.DAT", file);
  ShowCountriesWorked();
  EXPECT_EQ(CountriesWorked.Number, 50);
  // Nine lines in a seven-row area: the first two scrolled away.
  EXPECT_EQ(AreaRow(1).substr(0, 10), "(C12  1)  ");
  EXPECT_EQ(AreaRow(7), "(C48  1)  (?B?  1)  " + std::string(41, ' '));
  EXPECT_EQ(harness::ScreenLine(18), std::string(80, ' ')) << "nothing above the area";
}

// The tables in share/, made by tools/cty_to_eu_cty, read as the logger reads them.
class SharedTableTest : public CountryTableTest {
 protected:
  // Loads share/<name> as EU_CTY.DAT; false when the file holds more
  // prefixes than the table took.
  bool LoadShared(const std::string& name) {
    std::ifstream in(std::string(ZENTCLOG_SHARE_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    std::size_t prefixes = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == '#') continue;
      prefixes += static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) - 1;
    }
    Load(text);
    return !CountryTable.empty() && CountryTable.size() == prefixes;
  }
  void ExpectCountries(const std::vector<std::pair<std::string, std::string>>& cases) {
    for (const auto& [call, code] : cases) EXPECT_EQ(CountryOfCall(call), code) << call;
  }
};

TEST_F(SharedTableTest, EuropeAndItsNeighboursAreFoundByTheirLongestPrefix) {
  ASSERT_TRUE(LoadShared("EU_CTY.DAT"));
  ExpectCountries({
      {"SM5ABC", "SM "}, {"SM5ABC/P", "SM "}, {"OH2BH", "OH "}, {"OH0XX", "OH0"}, {"OJ0B", "OJ0"},
      {"G4ABC", "G  "}, {"M0ABC", "G  "}, {"2E0ABC", "G  "}, {"GM4ABC", "GM "}, {"MM0XYZ", "GM "},
      {"GW4ABC", "GW "}, {"EI2AB", "EI "}, {"DL1ABC", "DL "}, {"DK5XY", "DL "}, {"F5ABC", "F  "},
      {"FG5AB", "FG "}, {"ON4AB", "ON "}, {"PA3ABC", "PA "}, {"EA3XX", "EA "}, {"EA8ABC", "EA8"},
      {"EA6AB", "EA6"}, {"CT1ABC", "CT "}, {"CT3AB", "CT3"}, {"CU2AB", "CU "}, {"I1ABC", "I  "},
      {"IT9ABC", "IT9"}, {"IS0AB", "IS "}, {"9A2AB", "9A "}, {"S51AB", "S5 "}, {"OK1ABC", "OK "},
      {"OM3AB", "OM "}, {"HA5AB", "HA "}, {"SP2XYZ", "SP "}, {"LY2AB", "LY "}, {"YL2AB", "YL "},
      {"ES1AB", "ES "}, {"UA3ABC", "UA "}, {"UA2FM", "UA2"}, {"RA2FA", "UA2"}, {"RC2FA", "UA2"},
      {"UA9ABC", "UA9"}, {"R9AB", "UA9"}, {"UR5AB", "UR "}, {"EW1AB", "EU "}, {"SV1AB", "SV "},
      {"SV9AB", "SV9"}, {"TA1AB", "TA1"}, {"TA2AB", "TA "}, {"LZ1AB", "LZ "}, {"YO3AB", "YO "},
      {"4X1AB", "4X "}, {"SU1AB", "SU "}, {"CN8AB", "CN "}, {"OX3AB", "OX "}, {"TF3AB", "TF "},
      {"W1AW", ""}, {"JA1ABC", ""}, {"VK2ABC", ""}, {"KG4AB", ""},
  });
}

TEST_F(SharedTableTest, TheWorldTableFitsTheReaderAndKnowsOtherContinents) {
  ASSERT_TRUE(LoadShared("ALL_CTY.DAT"));
  ExpectCountries({{"W1AW", "K  "}, {"VE3ABC", "VE "}, {"JA1ABC", "JA "}, {"VK2ABC", "VK "},
                   {"ZS6ABC", "ZS "}, {"LU1ABC", "LU "}, {"PY2ABC", "PY "}, {"SM5ABC", "SM "},
                   {"DL1ABC", "DL "}, {"OH0XX", "OH "}});  // Aland did not fit: its comment lines say so
}

}  // namespace
}  // namespace refdata::testing
