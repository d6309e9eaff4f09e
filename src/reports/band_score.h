#pragma once
// One band's log as the contest's rules count it: which contacts count,
// the points they claim, the new squares and multipliers and the counts;
// and the claim of the whole contest. This is the one place a claim is
// computed: the printed log (its points column, page totals and cover),
// the report and the Cabrillo file claim this score by the rules the
// contest chose (rules::Current), the EDI files by the IARU Region 1 rules
// whatever was chosen. The scoring itself is rules::BandScorer. The
// on-screen score keeps the log's own distance (ComputeQrb) under rules of
// the km alone, as does the Points field of the band log.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/qso_record.h"
#include "rules/band_scorer.h"
#include "rules/chosen_rules.h"
#include "rules/contest_score.h"

namespace reports {

// What a contact is for the contest; every logged line is exactly one:
//   Valid         counts with its points
//   Duplicate     the station was already counted on this band
//   NoLocator     without the locator the rules need: the robots reject it
//   Invalid       marked invalid by the operator, or without a call
//   ImpossibleStamp  a date or time that cannot be (320127, 2575): left out of the exports
//   NotInContest  on a band the rules do not score
using ContactClass = rules::ContactClass;

// A contact as the rules scored it: its class, points, km, new square and
// new multipliers.
using ScoredContact = rules::ContactScore;

struct BandCounts {
  int Lines = 0;  // every logged line
  int Valid = 0;
  int Duplicates = 0;
  int NoLocator = 0;
  int Invalid = 0;
  int ImpossibleStamp = 0;
  int NotInContest = 0;
  // The lines of an impossible stamp by name ("nr 12"; with the band when the counts
  // of several bands are added: "144 MHz nr 12").
  std::vector<std::string> ImpossibleStampNames;
  BandCounts& operator+=(const BandCounts& other);
  // The names given the band ("144 MHz nr 12"), for counts of several bands.
  void NameBand(std::string_view band);
};

struct BandScore {
  int Band = 0;                         // 1..8
  std::vector<ScoredContact> Contacts;  // in log order
  BandCounts Counts;
  int64_t QsoPoints = 0;                // the sum of the valid contacts' points
  int64_t Multipliers = 0;              // first met on this band
  int64_t ClaimedPoints = 0;            // the band scored on its own by the rules
  int Squares = 0;                      // squares of valid contacts
  std::optional<std::size_t> BestDx;    // index of the first of the longest valid contacts

  // The km of the longest valid contact; 0 when there is none.
  int64_t BestDxKm() const;
  // The band as the rules combine bands.
  rules::ScoredBand Scored() const;
};

// Counts the records of band 1..8 from the own locator by the rules:
// a contact whose date or time cannot be is ImpossibleStamp (no robot can
// place it in the contest, so it is left out of the files and named in the
// count line); every other one is classed and scored by rules::BandScorer.
// contest, when given, holds the multipliers of the bands scored before
// (for rules that count them once in the contest).
BandScore ScoreBand(std::span<const core::QsoRecord> records, std::string_view ownLocator, int band,
                    const rules::Rules& rules = rules::Current(), rules::MultiplierSet* contest = nullptr);

// The claim of the whole contest by the rules: every band's log, the
// current band's as given (the log in memory) and the others from their
// files, in band order.
struct ContestClaim {
  std::vector<rules::ScoredBand> Bands;  // the bands with contacts
  rules::Claim Claim;
};
ContestClaim ClaimOfContest(int currentBand, std::span<const core::QsoRecord> currentRecords,
                            const rules::Rules& rules = rules::Current());

// What the printed log and the report of one band claim: the band's score
// under rules that score each band alone, the contest's under rules that
// combine the bands; and the lines that say how it was computed (one for
// a band alone; for the contest, its claim and then the band's part).
struct PrintoutClaim {
  int64_t Score = 0;
  std::vector<std::string> Lines;
};
PrintoutClaim ClaimOfPrintout(const BandScore& score, std::span<const core::QsoRecord> records,
                              const rules::Rules& rules = rules::Current());

// "QSO lines 28: valid 22, duplicates 3, no full locator 2, invalid 1", and
// when there are any ", impossible date or time 1 (left out: nr 12)" and
// ", not in the contest 4" ("no square" where squares are enough).
std::string CountsText(const BandCounts& counts, const rules::Rules& rules = rules::Current());
// "Claimed 5605 by the IARU Region 1 rule: 111.2 km a degree between
// locator centres + 1" (rules::ClaimText) of one band.
std::string ClaimText(const BandScore& score, const rules::Rules& rules = rules::Current());
// The claim of the IARU Region 1 rules of that many km: the EDI files'
// and the station page's.
std::string RegionOneClaimText(int64_t claimedPoints);
// The same for a one-line notice on the screen: "Claimed 5605 by IARU R1 rule".
std::string ClaimNotice(int64_t claimedPoints, const rules::Rules& rules = rules::Current());

}  // namespace reports
