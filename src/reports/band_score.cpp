#include "reports/band_score.h"

#include "logbook/band_records.h"
#include "logbook/contest_header.h"
#include "logbook/qso_record.h"
#include "logbook/band_table.h"
#include "screen/text_helpers.h"

namespace reports {
namespace {

// "nr 12": the contact's number as the log shows it, or its line when the
// number is damaged.
std::string LineName(const core::QsoRecord& record, std::size_t index) {
  std::string nr = screen::Trimmed(record.Nr.View());
  bool digits = !nr.empty() && nr.find_first_not_of("0123456789") == std::string::npos;
  return "nr " + (digits ? nr : std::to_string(index + 1));
}

// The country table's lookup only for rules that count countries: the
// other rules never ask, on any thread.
rules::CountryLookup LookupFor(const rules::Rules& rules) {
  return rules.HasMultiplier(rules::MultiplierKind::Country) ? rules::CountryOfCall : rules::CountryLookup{};
}

}  // namespace

BandCounts& BandCounts::operator+=(const BandCounts& other) {
  Lines += other.Lines;
  Valid += other.Valid;
  Duplicates += other.Duplicates;
  NoLocator += other.NoLocator;
  Invalid += other.Invalid;
  ImpossibleStamp += other.ImpossibleStamp;
  NotInContest += other.NotInContest;
  const std::vector<std::string>& names = other.ImpossibleStampNames;
  ImpossibleStampNames.insert(ImpossibleStampNames.end(), names.begin(), names.end());
  return *this;
}

void BandCounts::NameBand(std::string_view band) {
  for (std::string& name : ImpossibleStampNames) name = std::string(band) + " " + name;
}

int64_t BandScore::BestDxKm() const { return BestDx ? Contacts[*BestDx].Km : 0; }

rules::ScoredBand BandScore::Scored() const {
  rules::ScoredBand scored;
  scored.Label = Band >= 1 && Band <= core::BandCount ? std::string(core::BandTable[Band].Label) : std::string();
  scored.Tally.Valid = Counts.Valid;
  scored.Tally.QsoPoints = QsoPoints;
  scored.Tally.Multipliers = Multipliers;
  scored.Tally.Squares = Squares;
  return scored;
}

BandScore ScoreBand(std::span<const core::QsoRecord> records, std::string_view ownLocator, int band,
                    const rules::Rules& rules, rules::MultiplierSet* contest) {
  BandScore score;
  score.Band = band;
  score.Contacts.reserve(records.size());
  std::string_view label = band >= 1 && band <= core::BandCount ? core::BandTable[band].Label : std::string_view();
  rules::BandScorer scorer(rules, label, ownLocator, LookupFor(rules), contest);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const core::QsoRecord& record = records[i];
    bool possible = core::StampIsPossible(record);
    if (!possible) score.Counts.ImpossibleStampNames.push_back(LineName(record, i));
    score.Contacts.push_back(possible ? scorer.Add(record) : scorer.AddLeftOut());
  }
  const rules::BandTally& tally = scorer.Tally();
  score.Counts.Lines = tally.Lines;
  score.Counts.Valid = tally.Valid;
  score.Counts.Duplicates = tally.Duplicates;
  score.Counts.NoLocator = tally.NoLocator;
  score.Counts.Invalid = tally.Invalid;
  score.Counts.ImpossibleStamp = tally.ImpossibleStamp;
  score.Counts.NotInContest = tally.NotInContest;
  score.QsoPoints = tally.QsoPoints;
  score.Multipliers = tally.Multipliers;
  score.ClaimedPoints = rules::BandScoreOf(rules, tally);
  score.Squares = tally.Squares;
  score.BestDx = tally.BestDx;
  return score;
}

ContestClaim ClaimOfContest(int currentBand, std::span<const core::QsoRecord> currentRecords,
                            const rules::Rules& rules) {
  ContestClaim claim;
  // In band order, so that multipliers counted once in the contest go to
  // the first band that has them.
  rules::MultiplierSet contest;
  for (int band = 1; band <= core::BandCount; ++band) {
    std::vector<core::QsoRecord> others;
    if (band != currentBand) others = core::BandRecordsForLogs(band);
    std::span<const core::QsoRecord> records = band == currentBand ? currentRecords : std::span(others);
    if (records.empty()) continue;
    claim.Bands.push_back(ScoreBand(records, core::OwnLocator.View(), band, rules, &contest).Scored());
  }
  claim.Claim = rules::ClaimOf(rules, claim.Bands);
  return claim;
}

std::string CountsText(const BandCounts& counts, const rules::Rules& rules) {
  std::string_view noLocator = rules.Locator == rules::LocatorNeeded::Full ? ", no full locator " : ", no square ";
  std::string text = "QSO lines " + std::to_string(counts.Lines) + ": valid " + std::to_string(counts.Valid) +
                     ", duplicates " + std::to_string(counts.Duplicates) + std::string(noLocator) +
                     std::to_string(counts.NoLocator) + ", invalid " + std::to_string(counts.Invalid);
  if (counts.ImpossibleStamp > 0) {
    text += ", impossible date or time " + std::to_string(counts.ImpossibleStamp) + " (left out:";
    for (std::size_t i = 0; i < counts.ImpossibleStampNames.size(); ++i) {
      text += (i == 0 ? " " : ", ") + counts.ImpossibleStampNames[i];
    }
    text += ")";
  }
  if (counts.NotInContest > 0) text += ", not in the contest " + std::to_string(counts.NotInContest);
  return text;
}

std::string ClaimText(const BandScore& score, const rules::Rules& rules) {
  rules::ScoredBand band = score.Scored();
  return rules::ClaimText(rules, std::span(&band, 1));
}

std::string RegionOneClaimText(int64_t claimedPoints) {
  rules::ScoredBand band;
  band.Tally.QsoPoints = claimedPoints;
  return rules::ClaimText(rules::DefaultRules(), std::span(&band, 1));
}

PrintoutClaim ClaimOfPrintout(const BandScore& score, std::span<const core::QsoRecord> records,
                              const rules::Rules& rules) {
  if (rules.Combine == rules::Combination::PerBand) return {score.ClaimedPoints, {ClaimText(score, rules)}};
  ContestClaim contest = ClaimOfContest(score.Band, records, rules);
  std::string part = "This band (" + std::string(core::BandTable[score.Band].Label) + "): " +
                     std::to_string(score.QsoPoints) + " QSO points";
  if (!rules.Multipliers.empty()) part += ", " + std::to_string(score.Multipliers) + " " + rules::MultiplierNoun(rules);
  return {contest.Claim.Score, {rules::ClaimText(rules, contest.Bands), part}};
}

std::string ClaimNotice(int64_t claimedPoints, const rules::Rules& rules) {
  return rules::ClaimNotice(rules, claimedPoints);
}

}  // namespace reports
