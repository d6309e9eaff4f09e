#include "station_view/band_figures.h"

#include <utility>

#include "rules/rules.h"
#include "station_view/contest_time.h"

namespace station_view {

RateSeries& RateSeries::operator+=(const RateSeries& other) {
  for (const auto& [slot, count] : other.contactsPer10) contactsPer10[slot] += count;
  for (const auto& [slot, count] : other.contactsPerHour) contactsPerHour[slot] += count;
  for (const auto& [slot, points] : other.pointsPerHour) pointsPerHour[slot] += points;
  if (other.LastMinute && (!LastMinute || *other.LastMinute > *LastMinute)) LastMinute = other.LastMinute;
  if (other.FirstMinute && (!FirstMinute || *other.FirstMinute < *FirstMinute)) FirstMinute = other.FirstMinute;
  return *this;
}

std::shared_ptr<const BandFigures> ComputeBandFigures(int band, std::shared_ptr<const BandLog> log,
                                                      std::string_view ownLocator) {
  auto figures = std::make_shared<BandFigures>();
  figures->band = band;
  // The station page claims by the Region 1 rules, as the EDI files do: it
  // is made off the foreground, which alone may read the contest's rules.
  figures->score = reports::ScoreBand(log->records, ownLocator, band, rules::DefaultRules());
  for (std::size_t i = 0; i < log->records.size(); ++i) {
    const core::QsoRecord& record = log->records[i];
    const reports::ScoredContact& scored = figures->score.Contacts[i];
    if (i < log->positions.size()) ++figures->positionLines[log->positions[i]];
    if (scored.Class == reports::ContactClass::Valid) ++figures->squares[std::string(record.Loc.View().substr(0, 4))];
    if (scored.Class == reports::ContactClass::Invalid) continue;
    std::optional<int64_t> minute = ContactMinute(record);
    if (!minute) continue;
    RateSeries& rates = figures->rates;
    ++rates.contactsPer10[*minute / 10];
    ++rates.contactsPerHour[*minute / 60];
    rates.pointsPerHour[*minute / 60] += scored.Points;
    if (!rates.LastMinute || *minute > *rates.LastMinute) rates.LastMinute = minute;
    if (!rates.FirstMinute || *minute < *rates.FirstMinute) rates.FirstMinute = minute;
  }
  figures->log = std::move(log);
  return figures;
}

int ContactsInLast(const RateSeries& rates, int64_t minute, int minutes) {
  // The 10-minute slots wholly inside the window: the window is counted in
  // whole slots, ending with the slot of the minute given.
  int count = 0;
  int64_t last = minute / 10;
  for (auto it = rates.contactsPer10.lower_bound(last - minutes / 10 + 1); it != rates.contactsPer10.end(); ++it) {
    if (it->first > last) break;
    count += it->second;
  }
  return count;
}

}  // namespace station_view
