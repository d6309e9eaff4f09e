/*
 * Checks the figures derived from a sample station: scores and squares by band, contact rates, the
 * list of recent contacts, and the reading of contact times and band labels. Each test that needs
 * the station builds its own. Band numbers index station.bands, with 2 for 144 and 3 for 432.
 */
#include "station_view/station_figures.h"

#include <gtest/gtest.h>

#include "reports/band_score.h"
#include "station_view/contest_time.h"
#include "station_view/sample_station.h"

namespace station_view {
namespace {

using testing::Contact;
using testing::Log;

TEST(FiguresTest, TheBandScoreIsTheReportsClaim) {
  StationFigures station = testing::SampleStation();
  const BandFigures& band = *station.bands[2];
  reports::BandScore claim = reports::ScoreBand(band.log->records, "JO89XI", band.band, rules::DefaultRules());
  EXPECT_EQ(band.score.ClaimedPoints, claim.ClaimedPoints);
  EXPECT_EQ(band.score.Counts.Valid, 4);
  EXPECT_EQ(band.score.Counts.Duplicates, 1);
  EXPECT_EQ(band.score.Counts.NoLocator, 1);
  EXPECT_EQ(band.score.Counts.Invalid, 1);
  EXPECT_EQ(band.squares, (std::map<std::string, int>{{"JO65", 1}, {"JO79", 1}, {"JP50", 1}, {"KP20", 1}}));
  EXPECT_EQ(station.totals.claim, claim.ClaimedPoints + station.bands[3]->score.ClaimedPoints);
  EXPECT_EQ(station.totals.squares, 6);
  // Band 2 has 4 + 1 + 1 + 1 = 7 lines; the other two are from elsewhere in the station.
  EXPECT_EQ(station.totals.counts.Lines, 9);
  ASSERT_NE(station.totals.odxBand, 0);
  const BandFigures& odxBand = *station.bands[static_cast<std::size_t>(station.totals.odxBand)];
  EXPECT_EQ(odxBand.log->records[station.totals.odxIndex].Call.View(), "SM7<A&B>");
}

TEST(FiguresTest, RatesCountEveryLineButTheInvalidOnes) {
  StationFigures station = testing::SampleStation();
  const RateSeries& rates = station.bands[2]->rates;
  // Minutes divided by 10 or 60 give the slot keys of the rate maps.
  int64_t noon = *ContactMinute(Contact(1, "1200", "X", ""));
  EXPECT_EQ(rates.contactsPer10.at(noon / 10), 3);      // 12:00, 12:04, 12:07
  EXPECT_EQ(rates.contactsPerHour.at(noon / 60), 4);    // and 12:15
  EXPECT_EQ(rates.contactsPerHour.at(noon / 60 + 1), 2);  // 13:02, 13:10; 13:11 is invalid
  // Contact 2 is left out of the sum, as it adds no points though it counts as a contact.
  EXPECT_EQ(rates.pointsPerHour.at(noon / 60), station.bands[2]->score.Contacts[0].Points +
                                                    station.bands[2]->score.Contacts[1].Points +
                                                    station.bands[2]->score.Contacts[3].Points);
  // Six ten-minute slots, 12:20 to 13:10, so 12:15 is just outside.
  EXPECT_EQ(ContactsInLast(rates, noon + 75, 60), 2);  // 13:15: the slots from 12:20 on
  // At 12:15 only the slot from 12:10 counts, which holds the 12:15 contact.
  EXPECT_EQ(ContactsInLast(rates, noon + 15, 10), 1);
  EXPECT_EQ(station.totals.rates.contactsPerHour.at(noon / 60), 5);  // with 432's 12:30
}

TEST(FiguresTest, TheLatestContactsOfAllBandsComeFirst) {
  StationFigures station = testing::SampleStation();
  ASSERT_EQ(station.recent.size(), 9u);
  EXPECT_EQ(station.recent[0].band, 3);  // 14:05
  EXPECT_EQ(station.recent[1].band, 2);  // 13:11
  EXPECT_EQ(station.recent[1].index, 6u);
  EXPECT_EQ(station.recent.back().index, 0u);
}

TEST(FiguresTest, ContactTimesAreMinutesOfTheirDay) {
  // Dates are day, month, year; 99 is read as 1999 and 26 as 2026.
  EXPECT_EQ(MinuteText(*ContactMinute(Contact(1, "2359", "X", "", "311299"))), "1999-12-31 23:59");
  EXPECT_EQ(MinuteText(*ContactMinute(Contact(1, "0000", "X", "", "010126"))), "2026-01-01 00:00");
  // A day February lacks, an impossible time, a date too short and one with a letter.
  for (auto [date, utc] : {std::pair{"310226", "1200"}, {"221226", "2460"}, {"2212", "1200"}, {"22122A", "1200"}}) {
    EXPECT_FALSE(ContactMinute(Contact(1, utc, "X", "", date))) << date << " " << utc;
  }
}

TEST(FiguresTest, BandLabelsNameTheBands) {
  EXPECT_EQ(BandOfLabel("144"), 2);
  EXPECT_EQ(BandOfLabel("10G"), 8);
  EXPECT_FALSE(BandOfLabel("145"));
  EXPECT_FALSE(BandOfLabel(""));
}

}  // namespace
}  // namespace station_view
