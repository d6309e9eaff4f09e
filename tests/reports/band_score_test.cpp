#include "reports/band_score.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "locator/iaru_distance.h"
#include "logbook/qso_record.h"

namespace reports {
namespace {

using locator::IaruDistance;

core::QsoRecord Contact(std::string_view call, std::string_view loc) {
  core::QsoRecord record = core::BlankRecord(1);
  record.Call = call;
  record.Loc = loc;
  record.Date = "090924";
  record.Utc = "1405";
  record.Points = 1234;  // never read
  return record;
}

// What became of each contact, one letter each: N valid in a new square,
// C valid, D duplicate, - without a full locator, E invalid, T a date or
// time that cannot be.
std::string Outcome(const BandScore& score) {
  std::string letters;
  for (const ScoredContact& c : score.Contacts) {
    switch (c.Class) {
      case ContactClass::Invalid: letters += 'E'; break;
      case ContactClass::Duplicate: letters += 'D'; break;
      case ContactClass::NoLocator: letters += '-'; break;
      case ContactClass::Valid: letters += c.NewSquare ? 'N' : 'C'; break;
      case ContactClass::ImpossibleStamp: letters += 'T'; break;
      case ContactClass::NotInContest: letters += 'X'; break;
    }
    if (c.Class != ContactClass::Valid) {
      EXPECT_EQ(c.Points, 0);
    }
  }
  return letters;
}

struct ScoreCase {
  std::vector<std::pair<std::string, std::string>> contacts;
  std::string outcome;
};

TEST(ScoreBandTest, AStationCountsOnceFixedPortableOrMobile) {
  const std::string invalid = core::InvalidLocatorMark;
  const std::vector<ScoreCase> cases = {
      {{{"G4ABC", "IO91WM"}, {"G4ABC/P", "IO91WN"}}, "ND"},  // a portable station is the same station
      {{{"G4ABC", "IO91WM"}, {"PA/G4ABC", "JO22AA"}}, "ND"},  // so is one with a prefix added
      {{{"DL1ABC/P", "JO62QM"}, {"OE/DL1ABC", "JN78AA"}, {"DL1ABC/MM", "JO62QM"}, {"DL1ABC", "JO62QM"}}, "NDDD"},
      {{{"HB9/OK1A", "JN47AA"}, {"OK1A", "JO70AA"}, {"OK1AB", "JO70AA"}}, "NDN"},
      {{{"/", "IO91WM"}, {"G4ABC", "IO91WM"}}, "EN"},  // nothing but a "/" is no call
      {{{"G4ABC", "IO91WM"}, {"G4 ABC", "IO91WM"}, {"G4ABC", "JO22AA"}}, "NDD"},
      {{{"G4ABC", "IO91WM"}, {"g4abc", "IO91WM"}}, "ND"},
      {{{"SM5\x8F" "B", "JO89XI"}, {"SM5\x8E" "B", "JO89XI"}}, "ND"},  // both written SM5?B
      {{{"G4ABC", invalid}, {"G4ABC", "IO91WM"}}, "EN"},
      {{{"G4ABC", "IO91"}, {"G4ABC", "IO91WM"}}, "-N"},
      {{{"G4ABC", "IO91WM"}, {"G4ABC", "IO91"}}, "ND"},
      {{{"   ", "IO91WM"}, {"G4ABC", "IO91WM"}}, "EN"},
      {{{"A1AA", "JO01AA"}, {"B1BB", "JO01XX"}, {"C1CC", "JO02AA"}, {"A1AA", "JO03AA"}}, "NCND"},
  };
  for (const ScoreCase& c : cases) {
    std::vector<core::QsoRecord> records;
    for (const auto& [call, loc] : c.contacts) records.push_back(Contact(call, loc));
    EXPECT_EQ(Outcome(ScoreBand(records, "IO91WM", 2)), c.outcome) << c.contacts.front().first << " " << c.outcome;
  }
}

TEST(ScoreBandTest, TheClaimAndTheCountsAddUpTheContacts) {
  std::vector<core::QsoRecord> records = {Contact("G4ABC", "IO91WM"), Contact("F1ABC", "JN18DU"),
                                          Contact("G4ABC", "JN18DU"), Contact("ON4XX", core::InvalidLocatorMark),
                                          Contact("ON5XX", "JO20ST"), Contact("ON6XX", "JO20ST"),
                                          Contact("PA0XX", "JO22")};
  BandScore score = ScoreBand(records, "IO91WM", 2);
  int toParis = *IaruDistance("IO91WM", "JN18DU");
  int toBrussels = *IaruDistance("IO91WM", "JO20ST");
  EXPECT_EQ(score.Squares, 3);
  EXPECT_EQ(score.ClaimedPoints, 1 + toParis + 2 * toBrussels);
  ASSERT_TRUE(score.BestDx.has_value());
  EXPECT_EQ(*score.BestDx, toParis > toBrussels ? 1u : 4u) << "the first of the longest";
  EXPECT_EQ(CountsText(score.Counts), "QSO lines 7: valid 4, duplicates 1, no full locator 1, invalid 1");
  EXPECT_EQ(ClaimText(score), "Claimed " + std::to_string(score.ClaimedPoints) +
                                                " by the IARU Region 1 rule: 111.2 km a degree between locator "
                                                "centres + 1");
  EXPECT_FALSE(ScoreBand(records, "IO91", 2).BestDx.has_value()) << "no DX measured from no locator";
  EXPECT_EQ(ScoreBand(records, "IO91", 2).ClaimedPoints, 0);
}

// A date or time no calendar has cannot be placed in the contest: it claims
// nothing, counts no station, and is named in the count line.
TEST(ScoreBandTest, AnImpossibleDateOrTimeIsNamedAndClaimsNothing) {
  std::vector<core::QsoRecord> records = {Contact("G4ABC", "JO01AA"), Contact("G4ABC", "JO01AA"),
                                          Contact("F1ABC", "JN18DU"), Contact("ON4XX", "JO20ST"),
                                          Contact("ON5XX", "JO20ST"), Contact("ON6XX", "JO20ST")};
  records[0].Date = "320127";  // a 32nd of January
  records[0].Nr = "   1";
  records[2].Utc = "2575";
  records[2].Nr = "   3";
  records[3].Date = "290223";  // no 29th of February in 2023 ...
  records[4].Date = "290224";  // ... but in 2024
  records[5].Utc = "";
  records[5].Nr = "  6";
  BandScore score = ScoreBand(records, "IO91WM", 2);
  EXPECT_EQ(Outcome(score), "TNTTNT");
  EXPECT_EQ(score.ClaimedPoints, *IaruDistance("IO91WM", "JO01AA") + *IaruDistance("IO91WM", "JO20ST"));
  EXPECT_EQ(CountsText(score.Counts),
            "QSO lines 6: valid 2, duplicates 0, no full locator 0, invalid 0, impossible date or time 4 "
            "(left out: nr 1, nr 3, nr 1, nr 6)");
  score.Counts.NameBand("144 MHz");
  EXPECT_EQ(score.Counts.ImpossibleStampNames.front(), "144 MHz nr 1");
}

}  // namespace
}  // namespace reports
