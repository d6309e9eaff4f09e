#pragma once
// A contest log of the tests, band by band, scored by a set of rules the
// way the logger scores its band logs: each band by a BandScorer, in
// frequency order, the bands sharing the multipliers counted once.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "logbook/qso_record.h"
#include "rules/band_scorer.h"
#include "rules/contest_score.h"
#include "rules/rules.h"

namespace rules_test {

struct Logged {
  std::string band;
  std::string call;
  std::string loc;
  std::string mode = "CW ";
  bool invalid = false;  // marked invalid by the operator
};
using Log = std::vector<Logged>;

inline core::QsoRecord RecordOf(const Logged& logged, int nr) {
  core::QsoRecord record = core::BlankRecord(nr);
  record.Date = "140624";
  record.Utc = "1800";
  record.Call = logged.call;
  record.Rs = "59 ";
  record.Rr = "59 ";
  record.Nrr = "001";
  record.Mode = logged.mode;
  record.Loc = logged.invalid ? core::InvalidLocatorMark : logged.loc;
  return record;
}

inline const std::vector<std::string>& BandOrder() {
  static const std::vector<std::string> order = {"50",  "70",  "144", "222", "432", "902", "1G2", "2G3",
                                                 "3G4", "5G6", "10G", "24G", "47G", "76G", "122G"};
  return order;
}

struct ScoredLog {
  std::vector<rules::ContactScore> contacts;  // in the log's order
  std::vector<rules::ScoredBand> bands;
  rules::Claim claim;
};

inline ScoredLog ScoreLog(const rules::Rules& rules, const Log& log, const std::string& ownLocator,
                          rules::CountryLookup countryOf = {}) {
  ScoredLog scored;
  scored.contacts.resize(log.size());
  rules::MultiplierSet contest;
  for (const std::string& band : BandOrder()) {
    rules::BandScorer scorer(rules, band, ownLocator, countryOf, &contest);
    bool any = false;
    int nr = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i].band != band) continue;
      any = true;
      scored.contacts[i] = scorer.Add(RecordOf(log[i], ++nr));
    }
    if (any) scored.bands.push_back({band, scorer.Tally()});
  }
  scored.claim = rules::ClaimOf(rules, scored.bands);
  return scored;
}

}  // namespace rules_test
