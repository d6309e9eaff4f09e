#pragma once
// How a contest scores: what a contact is worth on each band, what counts
// as a multiplier, how points and multipliers make the score, what makes a
// duplicate, what the exchange holds and how the Cabrillo log names the
// contest and writes its QSO: lines. A rules file NAME.RUL says all of it
// in plain text (rules_text.h); the logger scores by the rules the contest
// chose (chosen_rules.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

// How a distance in km becomes a whole number.
enum class Rounding : uint8_t { Down, Nearest, Up };

// What a contact must carry for its points: a whole six-character locator
// (JO65FR), or a square of four characters (JO65) or a locator.
enum class LocatorNeeded : uint8_t { Full, Square };

// What a new one of is a multiplier.
enum class MultiplierKind : uint8_t { Square, Locator, Country };

// Where multipliers are counted: each band has its own (JO65 on 144 and
// on 432 are two), or each counts once in the whole contest.
enum class MultiplierCount : uint8_t { PerBand, Once };

// How points and multipliers make the score: each band on its own and the
// contest the sum of the bands, or all the bands' points together with all
// their multipliers.
enum class Combination : uint8_t { PerBand, AllBands };

// What a duplicate is: the station again on the band; again on the band in
// the same mode; again on the band from the same square (a rover that moved
// to another square counts again).
enum class Duplicates : uint8_t { Band, BandMode, BandSquare };

// Whether a prefix or suffix added to a call makes another station:
// BaseCall counts OE/DL1ABC, DL1ABC/P and DL1ABC as one station,
// WholeCall counts every call as it was logged.
enum class Stations : uint8_t { BaseCall, WholeCall };

// One value of a Cabrillo QSO: line, in its column.
enum class CabrilloField : uint8_t {
  Freq,         // the band, right-aligned in 5
  Mode,         // CW, PH or FM
  Date,         // yyyy-mm-dd
  Time,         // hhmm
  MyCall,       // the own call
  RsSent,
  SerialSent,   // the serial sent with leading zeros
  MyLocator,    // the own locator as given
  MySquare,     // its first four characters
  Call,         // the call worked
  RsReceived,
  SerialReceived,
  Locator,      // the locator received as logged
  Square,       // its first four characters
};

// The QSO: line of the Region 1 contests: reports, serial numbers and
// whole locators of both sides.
std::vector<CabrilloField> DefaultCabrilloQso();

// A band of the rules: its label as the band logs name it (50, 144, 432,
// 1G2, 2G3, 3G4, 5G6, 10G, and the bands the logger has no log for: 70,
// 222, 902, 24G, 47G, 76G, 122G), and what a contact there is worth:
// Fixed points, plus Factor times its km.
struct BandRule {
  std::string Label;
  int64_t Fixed = 0;
  int64_t Factor = 0;
};

struct Rules {
  std::string Name;   // the file's name without .RUL (IARU_R1)
  std::string Title;  // what the reports call the rule (ARRL June VHF Contest 2024)
  std::string CabrilloId;  // CONTEST: of the Cabrillo log; empty when the rules name none

  std::vector<BandRule> Bands;  // a band of no entry is not in the contest

  LocatorNeeded Locator = LocatorNeeded::Full;
  double KmPerDegree = 111.2;  // of the great circle, between the centres of the two locators
  Rounding KmRounding = Rounding::Down;
  int64_t KmAdded = 1;    // added to the rounded km
  int64_t KmMinimum = 0;  // the km of a contact are at least this

  std::vector<MultiplierKind> Multipliers;  // none: the score is the points
  MultiplierCount Count = MultiplierCount::PerBand;
  int64_t MultiplierPoints = 0;  // 0: points times multipliers; N: each multiplier adds N points
  Combination Combine = Combination::PerBand;

  Duplicates Duplicate = Duplicates::Band;
  Stations Station = Stations::BaseCall;

  bool ExchangeRs = true;      // reports are exchanged
  bool ExchangeSerial = true;  // serial numbers are exchanged: a contact needs the one received
  std::vector<CabrilloField> CabrilloQso = DefaultCabrilloQso();

  // The band's entry; nullptr when the band is not in the contest.
  const BandRule* Band(std::string_view label) const;
  // True when any band's points grow with the distance.
  bool UsesDistance() const;
  // True when the score is the contacts' km and nothing else, band by
  // band: the statistics panel then shows the log's own totals.
  bool IsPlainDistance() const;
  bool HasMultiplier(MultiplierKind kind) const;
};

// The labels a rules file may name, the logger's bands first.
bool IsKnownBandLabel(std::string_view label);

// The rules the logger scores by when a contest has chosen none: IARU
// Region 1, the text of share/IARU_R1.RUL.
std::string_view DefaultRulesText();
inline constexpr std::string_view DefaultRulesName = "IARU_R1";
const Rules& DefaultRules();

}  // namespace rules
