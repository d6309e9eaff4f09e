#pragma once
// The score of a contest from the tallies of its bands, by the rules: the
// points, or the points times the multipliers, or the points and a bonus
// for each multiplier, band by band or over all bands; and the words that
// say how it was computed, for the claims of the reports and the logs.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rules/band_scorer.h"
#include "rules/rules.h"

namespace rules {

struct ScoredBand {
  std::string Label;  // 144, 1G2
  BandTally Tally;
};

struct Claim {
  int64_t QsoPoints = 0;
  int64_t Multipliers = 0;
  int64_t Score = 0;
};

// One band as the rules score a band on its own.
int64_t BandScoreOf(const Rules& rules, const BandTally& tally);
// The bands together: each band scored on its own and the scores added, or
// all the points with all the multipliers, as the rules combine them.
Claim ClaimOf(const Rules& rules, std::span<const ScoredBand> bands);

// "59 QSO points x 34 squares = 2006", "144: 1200 x 12 + 432: 300 x 5 =
// 15900", "45120 QSO points + 23 squares x 500 = 56620"; for the rules of
// the km alone, how a km is counted.
std::string HowComputed(const Rules& rules, std::span<const ScoredBand> bands);
// "Claimed 2006 by the ARRL June VHF Contest 2024 rule: 59 QSO points x 34
// squares = 2006"; "Claimed 5605 by the IARU Region 1 rule: 111.2 km a
// degree between locator centres + 1".
std::string ClaimText(const Rules& rules, std::span<const ScoredBand> bands);
// The same in a notice of the screen: "Claimed 2006 by ARRL JUN rule".
std::string ClaimNotice(const Rules& rules, int64_t score);
// "111.2 km a degree between locator centres + 1".
std::string KmPhrase(const Rules& rules);
// "squares", "locators", "countries", or "multipliers" for several kinds.
std::string MultiplierNoun(const Rules& rules);

}  // namespace rules
