#pragma once
// One band's log as the contest robots of IARU Region 1 count it: which
// contacts count, the points they claim, the new squares and the counts.
// This is the one place a claim is computed: the printed log (its points
// column, page totals and cover), the report and the EDI and Cabrillo
// files all claim this one score and give these counts. The on-screen
// score keeps its own distance rule (ComputeQrb), as does the Points field
// of the band log.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/qso_record.h"

namespace reports {

// What a contact is for the contest; every logged line is exactly one.
enum class ContactClass : uint8_t {
  Valid,      // counts with its points
  Duplicate,  // the station was already counted on this band
  NoLocator,  // no well-formed six-character locator: the robots reject it
  Invalid,    // marked invalid by the operator, or without a call
  ImpossibleStamp,  // a date or time that cannot be (320127, 2575): left out of the exports
};

struct ScoredContact {
  ContactClass Class = ContactClass::Invalid;
  int Points = 0;          // IaruDistance km for a valid contact, else 0
  bool NewSquare = false;  // the first valid contact in its four-character square
};

struct BandCounts {
  int Lines = 0;  // every logged line
  int Valid = 0;
  int Duplicates = 0;
  int NoLocator = 0;
  int Invalid = 0;
  int ImpossibleStamp = 0;
  // The lines of an impossible stamp by name ("nr 12"; with the band when the counts
  // of several bands are added: "144 MHz nr 12").
  std::vector<std::string> ImpossibleStampNames;
  BandCounts& operator+=(const BandCounts& other);
  // The names given the band ("144 MHz nr 12"), for counts of several bands.
  void NameBand(std::string_view band);
};

struct BandScore {
  std::vector<ScoredContact> Contacts;  // in log order
  BandCounts Counts;
  int64_t ClaimedPoints = 0;            // the sum of the valid contacts' points
  int Squares = 0;                      // squares of valid contacts
  std::optional<std::size_t> BestDx;    // index of the first of the longest valid contacts

  // The points of the longest valid contact; 0 when there is none.
  int BestDxPoints() const;
};

// Counts the records of one band from the own locator:
//  - a contact whose date or time cannot be is ImpossibleStamp:
//    no robot can place it in the contest, so it is left out of the files
//    and named in the count line;
//  - a contact marked invalid, or one without a call, is Invalid;
//  - a contact with the station of an earlier valid contact is a
//    Duplicate: a station counts once whatever prefix or suffix was added
//    to its call, so the base calls are compared (core::CallCompareKey:
//    OE/DL1ABC and DL1ABC/P are DL1ABC), as plain ASCII without blanks (two
//    calls that only a non-ASCII letter told apart are one station for the
//    robots too);
//  - a contact without a well-formed six-character locator is NoLocator,
//    so a later contact with that station can still count;
//  - every other contact is Valid with its IaruDistance points (0 when the
//    own locator is not well formed).
BandScore ScoreBand(std::span<const core::QsoRecord> records, std::string_view ownLocator);

// "QSO lines 28: valid 22, duplicates 3, no full locator 2, invalid 1", and
// when there are any ", impossible date or time 1 (left out: nr 12)".
std::string CountsText(const BandCounts& counts);
// "Claimed 5605 by the IARU Region 1 rule: 111.2 km a degree between
// locator centres + 1".
std::string ClaimText(int64_t claimedPoints);
// The same for a one-line notice on the screen: "Claimed 5605 by IARU R1 rule".
std::string ClaimNotice(int64_t claimedPoints);

}  // namespace reports
