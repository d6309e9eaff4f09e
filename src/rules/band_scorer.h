#pragma once
// The score of one band's contacts by the rules, contact after contact in
// log order, so that the score of a band grows by one contact at a time as
// well as it is worked out afresh. Every logged line is exactly one of:
//  - Invalid: marked invalid by the operator, or without a call;
//  - NotInContest: on a band the rules do not score;
//  - Duplicate: the station of an earlier valid contact (on the band, or
//    on the band in the same mode), the station being the base call or the
//    whole call as the rules say (calls compared as plain ASCII without
//    blanks and in upper case);
//  - NoLocator: without the locator the rules need, so that a later contact
//    with the station can still count;
//  - Valid: its points, and the multipliers it is the first of;
// and ImpossibleStamp for a contact the caller leaves out (a date or time
// that cannot be), which counts for nothing at all.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "logbook/qso_record.h"
#include "rules/distance.h"
#include "rules/rules.h"

namespace rules {

enum class ContactClass : uint8_t { Valid, Duplicate, NoLocator, Invalid, ImpossibleStamp, NotInContest };

struct ContactScore {
  ContactClass Class = ContactClass::Invalid;
  int64_t Points = 0;        // by the rules; 0 unless Valid
  int64_t Km = 0;            // by the rules' distance; 0 unless Valid with locators that give one
  bool NewSquare = false;    // the first valid contact in its four-character square
  uint8_t NewMultipliers = 0;  // bit (1 << MultiplierKind) of each multiplier the contact is the first of
  bool IsNewMultiplier(MultiplierKind kind) const { return (NewMultipliers & (1u << static_cast<unsigned>(kind))) != 0; }
};

struct BandTally {
  int Lines = 0;
  int Valid = 0;
  int Duplicates = 0;
  int NoLocator = 0;
  int Invalid = 0;
  int ImpossibleStamp = 0;
  int NotInContest = 0;
  int64_t QsoPoints = 0;    // the valid contacts' points
  int64_t Multipliers = 0;  // first met on this band (in the band, or in the contest when they count once)
  int Squares = 0;          // squares of valid contacts
  std::optional<std::size_t> BestDx;  // index of the first of the longest valid contacts
  int64_t BestKm = 0;
};

// The country of a call ("DL", "OK"), empty when none is known: the
// country table, handed in by the layer that reads it.
using CountryLookup = std::function<std::string(std::string_view call)>;

// Multipliers met over the whole contest, for the rules that count each
// once: the bands' scorers share it, each band scored after the one before.
using MultiplierSet = std::unordered_set<std::string>;

// The key two contacts with one station share (what a duplicate compares).
std::string StationKey(const Rules& rules, const core::QsoRecord& record);

class BandScorer {
 public:
  // The rules and the lookup must outlive the scorer; contest is needed
  // (and shared by the bands) when the rules count multipliers once.
  BandScorer(const Rules& rules, std::string_view band, std::string_view ownLocator, CountryLookup countryOf = {},
             MultiplierSet* contest = nullptr);

  ContactScore Add(const core::QsoRecord& record);
  ContactScore AddLeftOut();  // an ImpossibleStamp line
  const BandTally& Tally() const { return tally_; }
  const BandRule* Band() const { return band_; }

  // The multiplier of the kind a contact would be: "JO65", "JO65FR", the
  // country code; empty when it has none.
  std::string MultiplierOf(MultiplierKind kind, const core::QsoRecord& record) const;

 private:
  const Rules& rules_;
  const BandRule* band_;
  DistanceFrom distance_;
  CountryLookup countryOf_;
  MultiplierSet* contest_;
  MultiplierSet bandMultipliers_;
  std::unordered_set<std::string> stations_;
  std::unordered_set<std::string> squares_;
  BandTally tally_;
};

}  // namespace rules
