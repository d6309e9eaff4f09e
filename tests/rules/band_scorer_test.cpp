// How the rules decide what a contact is and what it scores, beside the
// shipped files: duplicates by mode, whole calls, country multipliers
// counted once in the contest, and the texts of the claim.
#include <gtest/gtest.h>

#include <string>

#include "locator/iaru_distance.h"
#include "rules/distance.h"
#include "rules/rules_text.h"
#include "score_log.h"

namespace rules_test {
namespace {

// A refused text fails the test but the rules are returned all the same, because ASSERT cannot be
// used in a function that returns a value.
rules::Rules Parse(const std::string& text) {
  rules::Rules rules;
  rules::RulesError error;
  EXPECT_TRUE(rules::ParseRules(text, "TEST", rules, error)) << rules::ErrorText("TEST.RUL", error);
  return rules;
}

std::vector<rules::ContactClass> Classes(const ScoredLog& scored) {
  std::vector<rules::ContactClass> classes;
  for (const auto& contact : scored.contacts) classes.push_back(contact.Class);
  return classes;
}

using enum rules::ContactClass;

// One point a contact and nothing for the km, so the distance plays no part and only the classes
// are compared.
TEST(BandScorer, AStationCountsAgainInAnotherModeOrUnderAnotherCallWhereTheRulesSaySo) {
  Log log = {{"144", "DL1ABC", "JO50VF", "CW "}, {"144", "DL1ABC", "JO50VF", "SSB"},
             {"144", "DL1ABC/P", "JO50VF", "CW "}, {"144", "DL1ABC", "JO50VF", "CW "}};
  std::string head = "TITLE = T\nBAND 144 1 0\n";
  // Without further keys a station counts once on a band whatever the mode, and DL1ABC/P is the
  // same station as DL1ABC.
  EXPECT_EQ(Classes(ScoreLog(Parse(head), log, "JO62QM")), (std::vector{Valid, Duplicate, Duplicate, Duplicate}));
  // The SSB contact now stands on its own, but DL1ABC/P in CW still repeats the first contact:
  // only the mode was added to the comparison.
  EXPECT_EQ(Classes(ScoreLog(Parse(head + "DUPLICATE = BAND_MODE\n"), log, "JO62QM")),
            (std::vector{Valid, Valid, Duplicate, Duplicate}));
  // Now the /P makes another station, while the SSB contact is a duplicate again because modes are
  // not told apart.
  EXPECT_EQ(Classes(ScoreLog(Parse(head + "STATION = WHOLE_CALL\n"), log, "JO62QM")),
            (std::vector{Valid, Duplicate, Valid, Duplicate}));
}

TEST(BandScorer, AContactWithoutTheLocatorLeavesTheStationToALaterOne) {
  // JO50 has four characters where the default rules need six, so the first contact does not use
  // up DL1ABC. The third has no call, and the fourth is on 432, for which these rules have no BAND
  // line.
  Log log = {{"144", "DL1ABC", "JO50"}, {"144", "DL1ABC", "JO50VF"}, {"144", "", "JO50VF"}, {"432", "DL1ABC", "JO50VF"}};
  ScoredLog scored = ScoreLog(Parse("TITLE = T\nBAND 144 0 1\n"), log, "JO62QM");
  EXPECT_EQ(Classes(scored), (std::vector{NoLocator, Valid, Invalid, NotInContest}));
  // With 0 fixed points and a factor of 1 the points are the km themselves.
  EXPECT_EQ(scored.contacts[1].Points, *locator::IaruDistance("JO62QM", "JO50VF"));
}

// Countries from the country table count once in the whole contest: the
// first band that has one counts it.
TEST(BandScorer, CountriesCountedOnceInTheContestGoToTheFirstBand) {
  // Empty text means a call of no country, as for XX9XX below.
  auto country = [](std::string_view call) -> std::string {
    if (call.starts_with("DL")) return "DL ";
    if (call.starts_with("OK")) return "OK ";
    return {};
  };
  // ONCE has to come with ALL_BANDS; the reader refuses it together with a score per band.
  rules::Rules rules =
      Parse("TITLE = T\nBAND 144 0 1\nBAND 432 0 1\nMULTIPLIER = DXCC\nMULTIPLIER_COUNT = ONCE\nSCORE = ALL_BANDS\n");
  Log log = {{"144", "DL1ABC", "JO50VF"}, {"144", "DL2ABC", "JO51AA"}, {"432", "DL1ABC", "JO50VF"},
             {"432", "OK1ABC", "JO70AA"}, {"432", "XX9XX", "JO70AA"}};
  ScoredLog scored = ScoreLog(rules, log, "JO62QM", country);
  EXPECT_TRUE(scored.contacts[0].IsNewMultiplier(rules::MultiplierKind::Country));
  EXPECT_FALSE(scored.contacts[1].IsNewMultiplier(rules::MultiplierKind::Country));
  // DL was counted on 144 already, so it brings nothing on 432, while OK is first met there and
  // does.
  EXPECT_FALSE(scored.contacts[2].IsNewMultiplier(rules::MultiplierKind::Country));
  EXPECT_TRUE(scored.contacts[3].IsNewMultiplier(rules::MultiplierKind::Country));
  EXPECT_EQ(scored.contacts[4].NewMultipliers, 0);  // a call of no country
  EXPECT_EQ(scored.claim.Multipliers, 2);
  EXPECT_EQ(scored.claim.Score, scored.claim.QsoPoints * 2);
}

// With the Region 1 rules the km are the robots' (locator::IaruDistance),
// for every pair of a grid of locators over Europe and beyond.
TEST(Distance, TheRegionOneKmAreTheContestRobotsKm) {
  const rules::Rules& rules = rules::DefaultRules();
  int pairs = 0;
  for (std::string from : {"JO62QM", "IO91VL", "KN05AA", "JN45XX", "RR99XX"}) {
    rules::DistanceFrom distance(rules, from);
    // The fields A, D, G, J, M and P with the 15 squares 00, 07 .. 98, from five locators, make 5
    // x 6 x 15 = 450 pairs.
    for (char field = 'A'; field <= 'R'; field = static_cast<char>(field + 3)) {
      for (int square = 0; square < 100; square += 7) {
        std::string to = std::string("J") + field + std::to_string(square / 10) + std::to_string(square % 10) + "LM";
        EXPECT_EQ(distance.To(to), locator::IaruDistance(from, to)) << from << " " << to;
        ++pairs;
      }
    }
  }
  // Without this the test would also pass if the loops compared nothing.
  EXPECT_GT(pairs, 300);
  EXPECT_EQ(rules::DistanceFrom(rules, "JO62QM").To("JO62"), std::nullopt);  // a square is not enough
}

TEST(ClaimTexts, SayHowTheScoreWasComputed) {
  const rules::Rules& r1 = rules::DefaultRules();
  // The tallies are filled in by hand, so the texts are checked apart from the scorer.
  std::vector<rules::ScoredBand> bands(1);
  bands[0].Label = "144";
  bands[0].Tally.QsoPoints = 5605;
  bands[0].Tally.Valid = 12;
  EXPECT_EQ(rules::ClaimText(r1, bands),
            "Claimed 5605 by the IARU Region 1 rule: 111.2 km a degree between locator centres + 1");
  EXPECT_EQ(rules::ClaimNotice(r1, 5605), "Claimed 5605 by IARU R1 rule");

  // Without a SCORE line the bands are multiplied one by one and then added: 5605 x 12 = 67260 and
  // 300 x 5 = 1500 give 68760.
  rules::Rules perBand = Parse("TITLE = Per Band\nBAND 144 0 1\nBAND 432 0 2\nMULTIPLIER = SQUARE\n");
  bands.push_back({"432", {}});
  bands[0].Tally.Multipliers = 12;
  bands[1].Tally.QsoPoints = 300;
  bands[1].Tally.Multipliers = 5;
  bands[1].Tally.Valid = 3;
  EXPECT_EQ(rules::ClaimText(perBand, bands),
            "Claimed 68760 by the Per Band rule: 144: 5605 x 12 + 432: 300 x 5 = 68760");

  // MULTIPLIER_POINTS turns the product into a sum: 12 x 500 = 6000 on top of 5605. Only the first
  // band is passed, so the 432 figures stay out.
  rules::Rules bonus = Parse("TITLE = Bonus\nBAND 144 0 1\nMULTIPLIER = SQUARE\nMULTIPLIER_POINTS = 500\n");
  EXPECT_EQ(rules::HowComputed(bonus, std::span(bands).first(1)), "5605 QSO points + 12 squares x 500 = 11605");

  // The tally still holds 12 multipliers, but rules without a MULTIPLIER line leave them out of
  // the text. KM_ADDED = 0 likewise drops the "+ 1" of the first claim.
  rules::Rules fixed = Parse("TITLE = Fixed\nBAND 10G 100 1\nKM_ROUNDING = UP\nKM_ADDED = 0\nKM_MINIMUM = 1\n");
  EXPECT_EQ(rules::HowComputed(fixed, std::span(bands).first(1)),
            "5605 QSO points: 100 a contact + 1 a km (111.2 km a degree between locator centres, rounded up, at least 1 km)");
}

}  // namespace
}  // namespace rules_test
