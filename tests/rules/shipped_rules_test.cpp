// Every rules file the logger ships scores a fixture log to the total
// worked out here from the published rules, contact by contact: a table of
// the contacts' points, the multipliers and the score. The fixtures hold a
// duplicate, a contact marked invalid, four-character locators, a call with
// a prefix, and a band of the rules with no contacts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "independent_km.h"
#include "rules/rules_text.h"
#include "score_log.h"

namespace rules_test {
namespace {

namespace fs = std::filesystem;

std::string ShareFile(const std::string& name) {
  std::ifstream in(fs::path(ZENTCLOG_SHARE_DIR) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

rules::Rules Shipped(const std::string& name) {
  rules::Rules rules;
  rules::RulesError error;
  EXPECT_TRUE(rules::ParseRules(ShareFile(name + ".RUL"), name, rules, error)) << rules::ErrorText(name, error);
  return rules;
}

// A European log from JO62QM. The 1G2 band has no contacts.
const std::string EuOwn = "JO62QM";
const Log EuLog = {
    {"144", "DL1ABC/P", "JO50VF"},
    {"144", "OE/DL1ABC", "JO50VF"},  // the same station with a prefix: a duplicate
    {"144", "SM7ABC", "JO65"},       // a four-character locator
    {"144", "OK1KKK", "JO70AA", "CW ", true},  // marked invalid
    {"144", "SP1XYZ", "JO73GK", "SSB"},
    {"144", "DL1ABC", "JO50VF", "SSB"},  // again, in another mode
    {"144", "OZ1ABC", "JO65FR"},         // the square of SM7ABC once more
    {"432", "DL1ABC/P", "JO50VF"},
    {"432", "OK2ABC", "JN89AA"},
    {"50", "G4ABC", "IO91VL"},
    {"10G", "DL0XYZ", "JO62RM"},
    {"10G", "DL0XYZ", "JO62RM"},  // a duplicate
};

// A North American log from FN31PR. The 2G3 band has no contacts.
const std::string NaOwn = "FN31PR";
const Log NaLog = {
    {"50", "W1AW", "FN31PR"},
    {"50", "K1ABC/R", "FN42"},
    {"50", "K1ABC/R", "FN43"},  // the rover from another grid
    {"50", "W1AW", "FN31"},     // a duplicate
    {"50", "N1XYZ", "FN32", "CW ", true},  // marked invalid
    {"50", "KB1ZZZ", ""},                   // no grid
    {"144", "W1AW", "FN31"},
    {"144", "VE2ABC", "FN35"},
    {"144", "VE3/W1AW", "FN31"},  // the same station with a prefix: a duplicate
    {"432", "W1AW", "FN31"},
    {"1G2", "K1ABC/R", "FN42"},
    {"10G", "W1AW", "FN31PR"},
    {"10G", "K1TEO", "FN41AA"},
};

struct Expected {
  std::vector<int64_t> points;  // each contact's, in log order; 0 for one that does not count
  int64_t multipliers;
  int64_t score;
};

int64_t Sum(const std::vector<int64_t>& points, std::size_t from, std::size_t to) {
  int64_t sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += points[i];
  return sum;
}

// The Region 1 way of the km: 111.2 km a degree, the integer part plus 1.
int64_t R1Km(std::string_view to) { return *Km(EuOwn, to); }

Expected IaruR1() {
  std::vector<int64_t> p = {R1Km("JO50VF"), 0, 0, 0, R1Km("JO73GK"), 0, R1Km("JO65FR"),
                            R1Km("JO50VF"), R1Km("JN89AA"), R1Km("IO91VL"), R1Km("JO62RM"), 0};
  return {p, 0, Sum(p, 0, p.size())};
}

// km x the band's factor, and 500 for each new square of the band.
Expected Nac() {
  std::vector<int64_t> p = {R1Km("JO50VF"), 0, 0, 0, R1Km("JO73GK"), 0, R1Km("JO65FR"),
                            2 * R1Km("JO50VF"), 2 * R1Km("JN89AA"), R1Km("IO91VL"), 15 * R1Km("JO62RM"), 0};
  // 144: JO50 JO73 JO65; 432: JO50 JN89; 50: IO91; 10G: JO62.
  return {p, 7, Sum(p, 0, p.size()) + 7 * 500};
}

// 2, 8 and 20 a km on 144, 432 and 1296 MHz; no other band counts.
Expected UrFd() {
  std::vector<int64_t> p = {2 * R1Km("JO50VF"), 0, 0, 0, 2 * R1Km("JO73GK"), 0, 2 * R1Km("JO65FR"),
                            8 * R1Km("JO50VF"), 8 * R1Km("JN89AA"), 0, 0, 0};
  return {p, 0, Sum(p, 0, p.size())};
}

// km between the squares' centres times the band's squares, band by band;
// four characters are enough.
Expected RsgbMgm() {
  KmRule squares{111.2, Round::Down, 1, 0, true};
  auto km = [&](std::string_view to) { return *Km(EuOwn, to, squares); };
  std::vector<int64_t> p = {km("JO50"), 0, km("JO65"), 0, km("JO73"), 0, km("JO65"),
                            km("JO50"), km("JN89"), km("IO91"), km("JO62"), 0};
  int64_t score = Sum(p, 0, 7) * 3 + Sum(p, 7, 9) * 2 + p[9] * 1 + p[10] * 1;
  return {p, 7, score};
}

// km and 500 for each band's new square; six characters needed.
Expected RsgbB4() {
  Expected r1 = IaruR1();
  return {r1.points, 7, r1.score + 7 * 500};
}

// ARRL: points by band, the grids of each band, all points x all grids.
Expected Arrl(int64_t p902and1296, int64_t p2304up) {
  std::vector<int64_t> p = {1, 1, 1, 0, 0, 0, 1, 1, 0, 2, p902and1296, p2304up, p2304up};
  // 50: FN31 FN42 FN43; 144: FN31 FN35; 432: FN31; 1G2: FN42; 10G: FN31 FN41.
  return {p, 9, Sum(p, 0, p.size()) * 9};
}

// 1 a QSO on 50 MHz, 2 on 144 MHz; no other band.
Expected CqwwVhf() {
  std::vector<int64_t> p = {1, 1, 1, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0};
  return {p, 5, 7 * 5};
}

// 100 a contact and a km for each km, rounded up, at least 1, from
// 10 GHz up; the radius 6371 km.
Expected Arrl10G() {
  KmRule rule{6371 * std::numbers::pi / 180, Round::Up, 0, 1, false};
  std::vector<int64_t> p(NaLog.size(), 0);
  p[11] = 100 + *Km(NaOwn, "FN31PR", rule);
  p[12] = 100 + *Km(NaOwn, "FN41AA", rule);
  EXPECT_EQ(p[11], 101);  // the same locator: the minimum km
  return {p, 0, p[11] + p[12]};
}

struct Case {
  std::string file;
  std::string own;
  const Log* log;
  std::function<Expected()> expected;
};

class ShippedRules : public testing::TestWithParam<Case> {};

TEST_P(ShippedRules, ScoreTheFixtureToTheTotalOfThePublishedRules) {
  const Case& c = GetParam();
  rules::Rules rules = Shipped(c.file);
  ScoredLog scored = ScoreLog(rules, *c.log, c.own);
  Expected expected = c.expected();
  ASSERT_EQ(expected.points.size(), c.log->size());
  for (std::size_t i = 0; i < c.log->size(); ++i) {
    EXPECT_EQ(scored.contacts[i].Points, expected.points[i])
        << c.file << " contact " << i + 1 << " " << (*c.log)[i].call << " on " << (*c.log)[i].band;
  }
  EXPECT_EQ(scored.claim.Multipliers, expected.multipliers) << c.file;
  EXPECT_EQ(scored.claim.Score, expected.score) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedRules,
                         testing::Values(Case{"IARU_R1", EuOwn, &EuLog, IaruR1}, Case{"NAC", EuOwn, &EuLog, Nac},
                                         Case{"UR_FD", EuOwn, &EuLog, UrFd},
                                         Case{"RSGB_MGM", EuOwn, &EuLog, RsgbMgm},
                                         Case{"RSGB_B4", EuOwn, &EuLog, RsgbB4},
                                         Case{"ARRL_JAN", NaOwn, &NaLog, [] { return Arrl(4, 8); }},
                                         Case{"ARRL_JUN", NaOwn, &NaLog, [] { return Arrl(3, 4); }},
                                         Case{"ARRL_SEP", NaOwn, &NaLog, [] { return Arrl(3, 4); }},
                                         Case{"CQWW_VHF", NaOwn, &NaLog, CqwwVhf},
                                         Case{"ARRL_10G", NaOwn, &NaLog, Arrl10G}),
                         [](const testing::TestParamInfo<Case>& param) { return param.param.file; });

// The sprint rules' own worked example: 15 QSOs and 10 grids on 50 MHz,
// 20 and 14 on 144 MHz, 12 and 10 on 222 MHz: 59 QSO points x 34 grids =
// 2006. The log adds a duplicate, a call with a prefix already worked and
// a contact marked invalid, which change nothing.
TEST(SprintRules, ScoreThePublishedExample) {
  Log log;
  auto band = [&log](const std::string& label, int contacts, int grids) {
    for (int i = 0; i < contacts; ++i) {
      std::string grid = "FN" + std::to_string(10 + i % grids);
      log.push_back({label, "W" + std::to_string(i % 10) + "A" + std::string(1, static_cast<char>('A' + i / 10)), grid});
    }
  };
  band("50", 15, 10);
  band("144", 20, 14);
  band("222", 12, 10);
  log.push_back({"144", "W0AA", "FN10"});        // a duplicate
  log.push_back({"144", "VE3/W1AA", "FN11"});    // W1AA with a prefix
  log.push_back({"222", "K2XYZ", "FN55", "CW ", true});  // marked invalid
  rules::Rules rules = Shipped("RVHFG_WS");
  ScoredLog scored = ScoreLog(rules, log, "FN13AA");
  EXPECT_EQ(scored.claim.QsoPoints, 59);
  EXPECT_EQ(scored.claim.Multipliers, 34);
  EXPECT_EQ(scored.claim.Score, 2006);
  EXPECT_EQ(rules::HowComputed(rules, scored.bands), "59 QSO points x 34 squares = 2006");
}

// Every file of the share folder that ends in .RUL is a good rules file
// that names where it comes from.
TEST(ShippedRules, EveryFileIsAcceptedAndNamesItsSource) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(ZENTCLOG_SHARE_DIR)) {
    if (entry.path().extension() != ".RUL") continue;
    ++files;
    std::string name = entry.path().stem().string();
    std::string text = ShareFile(entry.path().filename().string());
    rules::Rules rules;
    rules::RulesError error;
    EXPECT_TRUE(rules::ParseRules(text, name, rules, error)) << rules::ErrorText(name + ".RUL", error);
    EXPECT_NE(text.find("# Source:"), std::string::npos) << name;
    EXPECT_LE(name.size(), 8u) << name;
  }
  EXPECT_GE(files, 8);
}

}  // namespace
}  // namespace rules_test
