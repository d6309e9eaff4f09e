/*
 * Turns band tallies into a score and into the words that explain it. ClaimOf adds up the bands
 * and leaves the arithmetic to BandScoreOf; HowComputed starts from that claim and picks the
 * wording that fits the rules, and ClaimText puts the total and the title in front. The wording
 * follows the same three cases as the arithmetic (points alone, a product, a bonus for each
 * multiplier), so a change to one needs the other. Nothing is kept between calls.
 */
#include "rules/contest_score.h"

#include <algorithm>
#include <cstdio>

namespace rules {
namespace {

std::string Number(int64_t value) { return std::to_string(value); }

// 111.2, 111.19: the km a degree as the rules file would give it.
std::string Decimal(double value) {
  // Four decimals, then the trailing zeros go: 111.2000 becomes 111.2. The point stops the loop,
  // so 110.0000 ends as 110 and not as 11.
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string shown = text;
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

// Looser than Rules::IsPlainDistance, which also looks at duplicates, stations and how bands
// combine. It is true for rules without bands too, which keeps HowComputed from reaching
// Bands.front() in PointsPhrase.
bool IsKmAlone(const Rules& rules) {
  return rules.Multipliers.empty() && std::all_of(rules.Bands.begin(), rules.Bands.end(), [](const BandRule& band) {
           return band.Fixed == 0 && band.Factor == 1;
         });
}

bool Product(const Rules& rules) { return !rules.Multipliers.empty() && rules.MultiplierPoints == 0; }

// The bands that have valid contacts, or the first band when none has.
std::vector<const ScoredBand*> Worked(std::span<const ScoredBand> bands) {
  // The pointers lead into the caller's span and are good only as long as it is.
  std::vector<const ScoredBand*> worked;
  for (const ScoredBand& band : bands) {
    if (band.Tally.Valid > 0) worked.push_back(&band);
  }
  if (worked.empty() && !bands.empty()) worked.push_back(&bands.front());
  return worked;
}

// "1200 x 12", "45120 + 23 x 500": one band's, without names.
std::string Terms(const Rules& rules, int64_t points, int64_t multipliers) {
  if (rules.Multipliers.empty()) return Number(points);
  if (Product(rules)) return Number(points) + " x " + Number(multipliers);
  return Number(points) + " + " + Number(multipliers) + " x " + Number(rules.MultiplierPoints);
}

// "59 QSO points x 34 squares", "45120 QSO points + 23 squares x 500".
std::string NamedTerms(const Rules& rules, const Claim& claim) {
  std::string points = Number(claim.QsoPoints) + " QSO points";
  if (rules.Multipliers.empty()) return points;
  std::string multipliers = Number(claim.Multipliers) + " " + MultiplierNoun(rules);
  if (Product(rules)) return points + " x " + multipliers;
  return points + " + " + multipliers + " x " + Number(rules.MultiplierPoints);
}

// "100 a contact + 1 a km (...)": what a contact is worth when every band
// values it alike, "points by band" otherwise.
std::string PointsPhrase(const Rules& rules) {
  const BandRule& first = rules.Bands.front();
  bool alike = std::all_of(rules.Bands.begin(), rules.Bands.end(), [&first](const BandRule& band) {
    return band.Fixed == first.Fixed && band.Factor == first.Factor;
  });
  std::string text;
  if (!alike) {
    text = "points by band";
  } else {
    // A band worth nothing still reads "0 a contact", so the phrase is not left empty.
    if (first.Fixed > 0 || first.Factor == 0) text = Number(first.Fixed) + " a contact";
    if (first.Factor > 0) text += (text.empty() ? "" : " + ") + Number(first.Factor) + " a km";
  }
  if (rules.UsesDistance()) text += " (" + KmPhrase(rules) + ")";
  return text;
}

}  // namespace

// With 1000 points and 3 multipliers, MultiplierPoints of 0 gives 1000 x 3 = 3000 and 500 gives
// 1000 + 3 x 500 = 2500. Under the product a band without multipliers scores 0, whatever its
// points.
int64_t BandScoreOf(const Rules& rules, const BandTally& tally) {
  if (rules.Multipliers.empty()) return tally.QsoPoints;
  if (Product(rules)) return tally.QsoPoints * tally.Multipliers;
  return tally.QsoPoints + tally.Multipliers * rules.MultiplierPoints;
}

Claim ClaimOf(const Rules& rules, std::span<const ScoredBand> bands) {
  Claim claim;
  for (const ScoredBand& band : bands) {
    claim.QsoPoints += band.Tally.QsoPoints;
    claim.Multipliers += band.Tally.Multipliers;
    // The order of summing matters for products. Bands of 100 x 10 and 50 x 4 give 1000 + 200 =
    // 1200 one by one, but 150 x 14 = 2100 when their totals are combined below.
    if (rules.Combine == Combination::PerBand) claim.Score += BandScoreOf(rules, band.Tally);
  }
  if (rules.Combine == Combination::AllBands) {
    BandTally all;
    all.QsoPoints = claim.QsoPoints;
    all.Multipliers = claim.Multipliers;
    claim.Score = BandScoreOf(rules, all);
  }
  return claim;
}

std::string HowComputed(const Rules& rules, std::span<const ScoredBand> bands) {
  if (IsKmAlone(rules)) return KmPhrase(rules);
  Claim claim = ClaimOf(rules, bands);
  if (rules.Multipliers.empty()) return Number(claim.QsoPoints) + " QSO points: " + PointsPhrase(rules);
  std::vector<const ScoredBand*> worked = Worked(bands);
  std::string text;
  // Band labels are needed only where several products or bonuses are added; one worked band, or
  // all bands together, is a single term with its nouns written out.
  if (rules.Combine == Combination::AllBands || worked.size() <= 1) {
    text = NamedTerms(rules, claim);
  } else {
    for (const ScoredBand* band : worked) {
      text += (text.empty() ? "" : " + ") + band->Label + ": " + Terms(rules, band->Tally.QsoPoints, band->Tally.Multipliers);
    }
  }
  return text + " = " + Number(claim.Score);
}

std::string ClaimText(const Rules& rules, std::span<const ScoredBand> bands) {
  return "Claimed " + Number(ClaimOf(rules, bands).Score) + " by the " + rules.Title + " rule: " + HowComputed(rules, bands);
}

// The score is taken as given, so the caller must pass one worked out by these same rules.
std::string ClaimNotice(const Rules& rules, int64_t score) {
  std::string name = rules.Name;
  std::replace(name.begin(), name.end(), '_', ' ');
  return "Claimed " + Number(score) + " by " + name + " rule";
}

std::string KmPhrase(const Rules& rules) {
  std::string text = Decimal(rules.KmPerDegree) + " km a degree between ";
  text += rules.Locator == LocatorNeeded::Full ? "locator centres" : "square centres";
  // Rounding down is left unsaid. Nearest with nothing added and a minimum of 5 ends in ",
  // rounded, at least 5 km".
  if (rules.KmRounding == Rounding::Nearest) text += ", rounded";
  if (rules.KmRounding == Rounding::Up) text += ", rounded up";
  if (rules.KmAdded > 0) text += " + " + Number(rules.KmAdded);
  if (rules.KmMinimum > 0) text += ", at least " + Number(rules.KmMinimum) + " km";
  return text;
}

std::string MultiplierNoun(const Rules& rules) {
  // Tested before front(), which an empty list does not allow.
  if (rules.Multipliers.size() != 1) return "multipliers";
  switch (rules.Multipliers.front()) {
    case MultiplierKind::Square: return "squares";
    case MultiplierKind::Locator: return "locators";
    case MultiplierKind::Country: return "countries";
  }
  return "multipliers";
}

}  // namespace rules
