/*
 * Keeps a scored copy of the current band's log and brings it up to date whenever a score is asked
 * for. The public readers go through Refresh, which compares the log generation, band, rules
 * version and own locator, then the records themselves, and scores only what it must. ContactScore
 * entries, records and the running scorer live together in State and have to advance in step.
 */
#include "rules/live_score.h"

#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "logbook/band_log.h"
#include "logbook/band_records.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "rules/chosen_rules.h"
#include "rules/contest_score.h"

namespace rules {
namespace {

struct LiveState {
  uint32_t generation = 0;
  int band = 0;
  uint32_t rulesVersion = 0;
  std::string ownLocator;
  bool valid = false;

  // The other bands, scored when the current band's log came.
  std::vector<ScoredBand> others;
  // Kept apart from contestMultipliers, so that the current band can start afresh without scoring
  // the other bands again.
  MultiplierSet othersMultipliers;

  // The current band: the records scored (to see what changed), their
  // scores, and the scorer that goes on with the next one.
  std::vector<core::QsoRecord> scored;
  std::vector<ContactScore> contacts;
  MultiplierSet contestMultipliers;
  std::unique_ptr<BandScorer> scorer;
};

LiveState State;

// Where multipliers count once, a square already worked on another band is not new on this one, so
// those logs matter even if scores stay per band.
bool NeedsOtherBands(const Rules& rules) {
  return rules.Combine == Combination::AllBands || rules.Count == MultiplierCount::Once;
}

std::string_view LabelOf(int band) { return core::BandTable[band].Label; }

// A contact whose date or time cannot be (a hand-edited log) counts for
// nothing, as in the claims.
ContactScore Scored(BandScorer& scorer, const core::QsoRecord& record) {
  // A contact left out still yields a ContactScore, which keeps the scores lined up with the log's
  // indexes.
  return core::StampIsPossible(record) ? scorer.Add(record) : scorer.AddLeftOut();
}

void ScoreOtherBands(const Rules& rules) {
  State.others.clear();
  State.othersMultipliers.clear();
  if (!NeedsOtherBands(rules)) return;
  for (int band = 1; band <= core::BandCount; ++band) {
    if (band == core::CurrentBand) continue;
    std::vector<core::QsoRecord> records = core::BandRecordsForLogs(band);
    BandScorer scorer(rules, LabelOf(band), core::OwnLocator.View(), CountryOfCall, &State.othersMultipliers);
    for (const core::QsoRecord& record : records) (void)Scored(scorer, record);
    State.others.push_back({std::string(LabelOf(band)), scorer.Tally()});
  }
}

void StartCurrentBand(const Rules& rules) {
  State.scored.clear();
  State.contacts.clear();
  // Copied before the scorer is made, since the scorer is given this set to work with and must
  // find the other bands' multipliers in it.
  State.contestMultipliers = State.othersMultipliers;
  State.scorer = std::make_unique<BandScorer>(rules, LabelOf(core::CurrentBand), core::OwnLocator.View(), CountryOfCall,
                                              &State.contestMultipliers);
}

// Both lists grow together: contacts[i] is the score of scored[i], and NewMultipliersOf relies on
// that.
void ScoreFrom(std::span<const core::QsoRecord> records, std::size_t first) {
  for (std::size_t i = first; i < records.size(); ++i) {
    State.contacts.push_back(Scored(*State.scorer, records[i]));
    State.scored.push_back(records[i]);
  }
}

// Brings the state up to the log in memory.
void Refresh() {
  const Rules& rules = Current();
  int band = core::CurrentBand >= 1 && core::CurrentBand <= core::BandCount ? core::CurrentBand : 2;
  bool sameLog = State.valid && State.generation == core::LogGeneration() && State.band == band &&
                 State.rulesVersion == CurrentVersion() && State.ownLocator == core::OwnLocator.View();
  std::span<const core::QsoRecord> records = core::LoggedContacts();
  if (!sameLog) {
    State.generation = core::LogGeneration();
    State.band = band;
    State.rulesVersion = CurrentVersion();
    State.ownLocator = core::OwnLocator.Str();
    State.valid = true;
    ScoreOtherBands(rules);
    StartCurrentBand(rules);
    ScoreFrom(records, 0);
    return;
  }
  std::size_t known = State.scored.size();
  // With 3 records known and 4 in the log, equal bytes in the first 3 mean only the fourth is
  // scored. An edit or a deletion among the 3 starts the band again, because an earlier contact
  // can decide what later ones are worth. The size is tested first, so the comparison stays inside
  // the log.
  bool unchanged = records.size() >= known &&
                   (known == 0 || std::memcmp(records.data(), State.scored.data(), known * sizeof(core::QsoRecord)) == 0);
  if (!unchanged) {
    StartCurrentBand(rules);
    known = 0;
  }
  ScoreFrom(records, known);
}

}  // namespace

int64_t ScreenScore() {
  Refresh();
  const Rules& rules = Current();
  const BandTally& tally = State.scorer->Tally();
  if (rules.Combine == Combination::PerBand) return BandScoreOf(rules, tally);
  // A copy, so the current band's tally does not end up among the stored others.
  std::vector<ScoredBand> bands = State.others;
  bands.push_back({std::string(LabelOf(State.band)), tally});
  return ClaimOf(rules, bands).Score;
}

int64_t ScreenMultipliers() {
  Refresh();
  int64_t multipliers = State.scorer->Tally().Multipliers;
  if (Current().Combine == Combination::AllBands) {
    for (const ScoredBand& band : State.others) multipliers += band.Tally.Multipliers;
  }
  return multipliers;
}

// Contact 1 is contacts[0]. The pointer leads into State.contacts, which a later refresh may clear
// or move, so use it before asking for another score.
const ContactScore* ScoreOfContact(int index) {
  Refresh();
  if (index < 1 || static_cast<std::size_t>(index) > State.contacts.size()) return nullptr;
  return &State.contacts[static_cast<std::size_t>(index - 1)];
}

std::string NewMultipliersOf(int index) {
  const ContactScore* score = ScoreOfContact(index);
  if (score == nullptr || score->NewMultipliers == 0) return {};
  std::string text;
  for (MultiplierKind kind : Current().Multipliers) {
    if (!score->IsNewMultiplier(kind)) continue;
    // ScoreOfContact has just refreshed State and accepted the index, so the record is there.
    std::string multiplier = State.scorer->MultiplierOf(kind, State.scored[static_cast<std::size_t>(index - 1)]);
    text += (text.empty() ? "" : " ") + multiplier;
  }
  return text;
}

// Clears valid as well, so the next reader scores everything anew; until then there is no scorer.
void ResetLiveScore() { State = LiveState{}; }

}  // namespace rules
