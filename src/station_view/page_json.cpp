/*
 * Builds the page's JSON by joining strings, without a JSON library. PageJson writes the contest,
 * then each band, the totals and the recent contacts, with small helpers that each return a
 * finished piece. The hour span and the time of the latest contact are worked out once for the
 * station and passed to each Rates call, so the band and total graphs cover the same hours.
 */
#include "station_view/page_json.h"

#include "logbook/band_table.h"
#include "station_view/contest_time.h"
#include "station_view/markup.h"

namespace station_view {
namespace {

// The value is inserted as it is and must already be valid JSON: a number, null, an array, an
// object or the result of JsonString. The name is not escaped.
std::string Field(std::string_view name, const std::string& value) { return "\"" + std::string(name) + "\":" + value; }
std::string Number(int64_t value) { return std::to_string(value); }

// The band as the operator names it: 144, 1296, 10G.
std::string BandName(int band) {
  std::string name;
  for (char c : core::BandTable[band].DisplayText) {
    // Blanks are dropped and a colon becomes G, so a display text of "10:" gives 10G.
    if (c != ' ') name += c == ':' ? 'G' : c;
  }
  return name;
}

std::string Counts(const reports::BandCounts& counts) {
  return Field("lines", Number(counts.Lines)) + "," + Field("valid", Number(counts.Valid)) + "," +
         Field("duplicates", Number(counts.Duplicates)) + "," + Field("noLocator", Number(counts.NoLocator)) + "," +
         Field("invalid", Number(counts.Invalid));
}

// The index is a place in this band's log and score, and must be valid in both.
std::string Contact(const BandFigures& band, std::size_t index) {
  const core::QsoRecord& record = band.log->records[index];
  const reports::ScoredContact& scored = band.score.Contacts[index];
  // The list of positions may be shorter than the log; a contact beyond its end gets an empty
  // position.
  std::string position = index < band.log->positions.size() ? band.log->positions[index] : std::string();
  // The order must follow the numeric values of ContactClass, since the class is used as the index
  // below.
  const char* classes[] = {"valid", "duplicate", "no-locator", "invalid"};
  return "{" + Field("band", JsonString(core::BandTable[band.band].Label)) + "," +
         Field("date", JsonString(record.Date.View())) + "," + Field("utc", JsonString(record.Utc.View())) + "," +
         Field("call", JsonString(record.Call.View())) + "," + Field("locator", JsonString(record.Loc.View())) + "," +
         Field("points", Number(scored.Points)) + "," + Field("class", JsonString(classes[static_cast<int>(scored.Class)])) +
         "," + Field("position", JsonString(position)) + "}";
}

// Both arrays get one number for each hour of the span, with 0 for an hour that has no entry. The
// place in the array is therefore the hour's offset from the first hour: with hours 10 to 13 there
// are four numbers, and the third is hour 12.
std::string Rates(const RateSeries& rates, const HourSpan& hours, int64_t now) {
  std::string perHour, points;
  int best = 0;
  int64_t bestHour = 0;
  for (int64_t hour = hours.first; hour <= hours.last; ++hour) {
    auto count = rates.contactsPerHour.find(hour);
    auto sum = rates.pointsPerHour.find(hour);
    int c = count == rates.contactsPerHour.end() ? 0 : count->second;
    perHour += (perHour.empty() ? "" : ",") + Number(c);
    points += (points.empty() ? "" : ",") + Number(sum == rates.pointsPerHour.end() ? 0 : sum->second);
    // Strictly greater, so the earliest of equal hours wins: counts of 12, 30 and 30 give the
    // second hour.
    if (c > best) {
      best = c;
      bestHour = hour;
    }
  }
  // The counts of the last 10 and 60 minutes refer to the time passed in, which PageJson sets to
  // the station's latest contact and not to the clock. Without contacts in the span there is no
  // best hour, and null is written.
  return Field("last10", Number(ContactsInLast(rates, now, 10))) + "," + Field("last60", Number(ContactsInLast(rates, now, 60))) +
         "," + Field("bestHour", best > 0 ? JsonString(MinuteText(bestHour * 60)) : "null") + "," +
         Field("bestHourContacts", Number(best)) + "," + Field("perHour", "[" + perHour + "]") + "," +
         Field("pointsPerHour", "[" + points + "]");
}

// With a null band the index is not looked at, so the caller need not have a meaningful one.
std::string Odx(const BandFigures* band, std::size_t index) {
  if (band == nullptr) return "null";
  const core::QsoRecord& record = band->log->records[index];
  return "{" + Field("band", JsonString(core::BandTable[band->band].Label)) + "," +
         Field("call", JsonString(record.Call.View())) + "," + Field("locator", JsonString(record.Loc.View())) + "," +
         Field("km", Number(band->score.Contacts[index].Points)) + "}";
}

}  // namespace

HourSpan ContestHours(const StationFigures& station) {
  const RateSeries& rates = station.totals.rates;
  if (!rates.FirstMinute || !rates.LastMinute) return {};
  // Minutes become whole hours, so minute 125 belongs to hour 2. The last hour is included in the
  // span.
  return {*rates.FirstMinute / 60, *rates.LastMinute / 60};
}

std::string PageJson(const StationFigures& station, uint64_t version) {
  const ContestInfo& contest = station.contest;
  HourSpan hours = ContestHours(station);
  // 0 means that there is no contact yet; asOf is then null, as firstHour is for hour 0.
  int64_t now = station.totals.rates.LastMinute.value_or(0);
  std::string json = "{" + Field("version", Number(static_cast<int64_t>(version))) + "," +
                     Field("contest", JsonString(contest.contest)) + "," + Field("call", JsonString(contest.call)) + "," +
                     Field("locator", JsonString(contest.locator)) + "," + Field("position", JsonString(contest.position)) +
                     "," + Field("currentBand", JsonString(core::BandTable[contest.currentBand].Label)) + "," +
                     Field("firstHour", hours.first > 0 ? JsonString(MinuteText(hours.first * 60)) : "null") + "," +
                     Field("asOf", now > 0 ? JsonString(MinuteText(now)) : "null") + ",\"bands\":[";
  // Bands are counted from 1, and each entry up to BandCount must hold a figures object, because
  // it is used without a check.
  for (int b = 1; b <= core::BandCount; ++b) {
    const BandFigures& band = *station.bands[static_cast<std::size_t>(b)];
    std::string squares, positions;
    for (const auto& [square, count] : band.squares) {
      // Only the names of the squares are sent, not the number of contacts in each.
      squares += (squares.empty() ? "" : ",") + JsonString(square);
    }
    for (const auto& [position, lines] : band.positionLines) {
      positions += (positions.empty() ? "" : ",") + std::string("{") + Field("name", JsonString(position)) + "," +
                   Field("lines", Number(lines)) + "}";
    }
    json += std::string(b > 1 ? "," : "") + "{" + Field("band", JsonString(core::BandTable[b].Label)) + "," +
            Field("name", JsonString(BandName(b))) + "," +
            Counts(band.score.Counts) + "," + Field("squares", Number(band.score.Squares)) + "," +
            Field("claim", Number(band.score.ClaimedPoints)) + "," +
            Field("odx", band.score.BestDx ? Odx(&band, *band.score.BestDx) : "null") + "," +
            Field("squareList", "[" + squares + "]") + "," + Field("positions", "[" + positions + "]") + "," +
            Rates(band.rates, hours, now) + "}";
  }
  const StationTotals& totals = station.totals;
  // An odxBand of 0 means that no band has a best contact; the null pointer then makes Odx write
  // null.
  const BandFigures* odxBand = totals.odxBand > 0 ? station.bands[static_cast<std::size_t>(totals.odxBand)].get() : nullptr;
  json += "]," + std::string("\"total\":{") + Counts(totals.counts) + "," + Field("squares", Number(totals.squares)) + "," +
          Field("claim", Number(totals.claim)) + "," + Field("claimText", JsonString(reports::RegionOneClaimText(totals.claim))) +
          "," + Field("odx", Odx(odxBand, totals.odxIndex)) + "," + Rates(totals.rates, hours, now) + "},\"recent\":[";
  for (std::size_t i = 0; i < station.recent.size(); ++i) {
    const RecentContact& recent = station.recent[i];
    // A recent contact is stored as a band and an index into that band's log, so the record is
    // looked up here. The order of the list is kept.
    json += (i > 0 ? "," : "") + Contact(*station.bands[static_cast<std::size_t>(recent.band)], recent.index);
  }
  return json + "]}";
}

}  // namespace station_view
