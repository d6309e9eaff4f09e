// The text of a rules file: what it says, and every way a file is refused
// with the line that is wrong and why.
#include <gtest/gtest.h>

#include <string>

#include "rules/rules_text.h"

namespace rules_test {
namespace {

// A good file to break line by line: the line numbers below count from it.
const std::string Good =
    "# A rules file of the tests\n"          // 1
    "TITLE = Test Contest 2027\n"            // 2
    "CABRILLO = test-vhf\n"                  // 3
    "EXCHANGE = rs serial square\n"          // 4
    "EARTH_RADIUS = 6371\n"                  // 5
    "KM_ROUNDING = nearest\n"                // 6
    "KM_ADDED = 0\n"                         // 7
    "BAND 144 10 2   # ten a contact and two a km\n"  // 8
    "BAND 222 5 0\n"                         // 9
    "MULTIPLIER = square dxcc\n"             // 10
    "MULTIPLIER_COUNT = once\n"              // 11
    "SCORE = all_bands\n"                    // 12
    "DUPLICATE = band_mode\n"                // 13
    "STATION = whole_call\n"                 // 14
    "CABRILLO_QSO = freq mode date time mycall mysquare call square\n";  // 15

// Values may be written in small letters: the Cabrillo name comes out in capitals, while the title
// keeps its letters as written. Name is what the caller passes to ParseRules, not something the
// text says.
TEST(RulesText, AGoodFileSaysWhatItsLinesSay) {
  rules::Rules rules;
  rules::RulesError error;
  ASSERT_TRUE(rules::ParseRules(Good, "TEST", rules, error)) << rules::ErrorText("TEST.RUL", error);
  EXPECT_EQ(rules.Name, "TEST");
  EXPECT_EQ(rules.Title, "Test Contest 2027");
  EXPECT_EQ(rules.CabrilloId, "TEST-VHF");
  EXPECT_TRUE(rules.ExchangeRs);
  EXPECT_TRUE(rules.ExchangeSerial);
  // The word square in EXCHANGE decides this as well as what is exchanged.
  EXPECT_EQ(rules.Locator, rules::LocatorNeeded::Square);
  // Worked out from EARTH_RADIUS: 6371 x pi / 180 = 111.1949 km a degree, hence the tolerance.
  EXPECT_NEAR(rules.KmPerDegree, 111.1949, 0.0001);
  EXPECT_EQ(rules.KmRounding, rules::Rounding::Nearest);
  EXPECT_EQ(rules.KmAdded, 0);
  ASSERT_EQ(rules.Bands.size(), 2u);
  EXPECT_EQ(rules.Band("144")->Fixed, 10);
  EXPECT_EQ(rules.Band("144")->Factor, 2);
  // A band the rules do not have gives a null pointer, so a caller has to check before using the
  // result.
  EXPECT_EQ(rules.Band("432"), nullptr);
  EXPECT_EQ(rules.Multipliers,
            (std::vector<rules::MultiplierKind>{rules::MultiplierKind::Square, rules::MultiplierKind::Country}));
  EXPECT_EQ(rules.Count, rules::MultiplierCount::Once);
  EXPECT_EQ(rules.Combine, rules::Combination::AllBands);
  EXPECT_EQ(rules.Duplicate, rules::Duplicates::BandMode);
  EXPECT_EQ(rules.Station, rules::Stations::WholeCall);
  EXPECT_EQ(rules.CabrilloQso.size(), 8u);
  EXPECT_FALSE(rules.IsPlainDistance());
}

TEST(RulesText, KeysLeftOutKeepTheRegionOneValues) {
  rules::Rules rules;
  rules::RulesError error;
  // This text also has CR LF line ends and a key with no blanks round its equals sign; both must
  // be read like the plain form.
  ASSERT_TRUE(rules::ParseRules("TITLE=Short\r\nBAND 144 0 1\r\n", "SHORT", rules, error)) << error.Reason;
  EXPECT_EQ(rules.KmPerDegree, 111.2);
  EXPECT_EQ(rules.KmAdded, 1);
  EXPECT_EQ(rules.Locator, rules::LocatorNeeded::Full);
  EXPECT_TRUE(rules.ExchangeSerial);
  EXPECT_EQ(rules.CabrilloQso, rules::DefaultCabrilloQso());
  EXPECT_TRUE(rules.Multipliers.empty());
  EXPECT_TRUE(rules.CabrilloId.empty());
}

// No text is read here: these are the built-in rules, which must count as plain distance, without
// fixed points or multipliers.
TEST(RulesText, TheDefaultIsTheRegionOneRuleOfTheKmAlone) {
  const rules::Rules& rules = rules::DefaultRules();
  EXPECT_EQ(rules.Name, "IARU_R1");
  EXPECT_EQ(rules.Title, "IARU Region 1");
  EXPECT_TRUE(rules.IsPlainDistance());
  EXPECT_EQ(rules.Bands.size(), 8u);
}

// The file with one line replaced (or added at the end, line 0 of the
// table meaning "added"), the line the error names and a word of its reason.
struct Broken {
  int line;
  std::string text;
  int errorLine;
  // Only looked for within the reason, so the wording around it is free to change.
  std::string reason;
};

std::string WithLine(int line, const std::string& text) {
  std::string result;
  int number = 0;
  std::size_t at = 0;
  while (at < Good.size()) {
    std::size_t end = Good.find('\n', at);
    ++number;
    result += (number == line ? text : Good.substr(at, end - at)) + "\n";
    at = end + 1;
  }
  if (line == 0) result += text + "\n";
  return result;
}

class BrokenRules : public testing::TestWithParam<Broken> {};

TEST_P(BrokenRules, AreRefusedWithTheLineAndTheReason) {
  const Broken& b = GetParam();
  rules::Rules rules;
  // A mark that shows whether a refused text has touched the caller's rules.
  rules.Title = "untouched";
  rules::RulesError error;
  EXPECT_FALSE(rules::ParseRules(WithLine(b.line, b.text), "BAD", rules, error));
  EXPECT_EQ(error.Line, b.errorLine) << error.Reason;
  EXPECT_NE(error.Reason.find(b.reason), std::string::npos) << error.Reason;
  EXPECT_EQ(rules.Title, "untouched");  // nothing changes
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenRules,
    testing::Values(Broken{6, "KM_ROUNDING = sideways", 6, "one of DOWN, NEAREST, UP"},
                    Broken{6, "GRIDS = 4", 6, "no such key GRIDS"},
                    Broken{0, "TITLE = Again", 16, "given twice (first on line 2)"},
                    Broken{8, "BAND 145 1 0", 8, "no band 145"},
                    Broken{9, "BAND 144 1 0", 9, "band 144 is given twice"},
                    Broken{8, "BAND 144 one 0", 8, "points of band 144"},
                    Broken{8, "BAND 144 1 -2", 8, "km factor of band 144"},
                    Broken{8, "BAND 144 1", 8, "BAND, the band, its points"},
                    Broken{8, "BAND 144 1 20000", 8, "from 0 to 10000"},
                    Broken{7, "KM_ADDED = 1.5", 7, "whole number"},
                    Broken{7, "KM_ADDED =", 7, "has no value"},
                    Broken{7, "= 3", 7, "no key"},
                    Broken{7, "just some words", 7, "neither KEY = VALUE nor a BAND line"},
                    Broken{0, "KM_PER_DEGREE = 111.2", 16, "give one of them"},
                    Broken{5, "EARTH_RADIUS = 1e4", 5, "EARTH_RADIUS is a number"},
                    Broken{10, "MULTIPLIER = square grids", 10, "not GRIDS"},
                    Broken{10, "MULTIPLIER = square square", 10, "twice"},
                    Broken{10, "MULTIPLIER = locator", 10, "needs six-character locators"},
                    Broken{12, "SCORE = per_band", 11, "MULTIPLIER_COUNT = ONCE needs SCORE = ALL_BANDS"},
                    Broken{4, "EXCHANGE = rs serial", 4, "needs LOCATOR"},
                    Broken{4, "EXCHANGE = rs rs locator", 4, "twice"},
                    Broken{4, "EXCHANGE = locator square", 4, "LOCATOR or SQUARE once"},
                    Broken{15, "CABRILLO_QSO = freq band", 15, "no field BAND"},
                    Broken{3, "CABRILLO = two words", 3, "one word"},
                    Broken{2, "TITLE = " + std::string(61, 'x'), 2, "longer than 60"},
                    Broken{2, "# no title", 0, "no TITLE"},
                    Broken{2, "TITLE = caf\xC3\xA9", 2, "not plain text"},
                    Broken{1, std::string(201, '#'), 1, "longer than 200"}));

// A bonus for multipliers without any multiplier is refused.
TEST(RulesText, ABonusWithoutAMultiplierIsRefused) {
  rules::Rules rules;
  rules::RulesError error;
  EXPECT_FALSE(rules::ParseRules("TITLE = T\nBAND 144 0 1\nMULTIPLIER_POINTS = 500\n", "T", rules, error));
  // The bonus line itself is named, as there is no MULTIPLIER line to point to.
  EXPECT_EQ(error.Line, 3);
  EXPECT_NE(error.Reason.find("without a MULTIPLIER"), std::string::npos);
}

TEST(RulesText, AFileWithoutABandIsRefusedAsAWhole) {
  rules::Rules rules;
  rules::RulesError error;
  EXPECT_FALSE(rules::ParseRules("TITLE = T\n", "T", rules, error));
  // No single line is wrong, so the message gives the file name and the reason without a line
  // number.
  EXPECT_EQ(rules::ErrorText("T.RUL", error), "T.RUL: no BAND line: no band would score");
  // 70000 bytes are more than 64 KiB (65536). They are also one line far above 200 characters, yet
  // the size is the reason given, so it has to be checked before the lines. The error is used a
  // second time, so the earlier reason must be replaced.
  EXPECT_FALSE(rules::ParseRules(std::string(70000, '#'), "T", rules, error));
  EXPECT_EQ(rules::ErrorText("T.RUL", error), "T.RUL: the file is larger than 64 KiB");
}

}  // namespace
}  // namespace rules_test
