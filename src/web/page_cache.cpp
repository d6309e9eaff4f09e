#include "web/page_cache.h"

#include "station_view/map_svg.h"
#include "station_view/page_json.h"
#include "station_view/rate_svg.h"

namespace web {

void PageCache::Update(const std::shared_ptr<const StationSnapshot>& snapshot) {
  if (!snapshot || (updated_ && snapshot->version == version_)) return;
  bool sameStation = updated_ && snapshot->contest.locator == locator_ && snapshot->contest.position == position_;
  for (int band = 1; band <= core::BandCount; ++band) {
    auto b = static_cast<std::size_t>(band);
    const PublishedBand& source = snapshot->bands[b];
    if (sameStation && figures_[b] && source.own == sources_[b].own && source.others == sources_[b].others) continue;
    PublishedBand published = source;
    if (!published.own) published.own = std::make_shared<const std::vector<core::QsoRecord>>();
    figures_[b] = station_view::ComputeBandFigures(band, BandLogOf(published, snapshot->contest.position),
                                                   snapshot->contest.locator);
    sources_[b] = source;
  }
  station_ = station_view::CombineFigures(snapshot->contest, figures_);
  locator_ = snapshot->contest.locator;
  position_ = snapshot->contest.position;
  version_ = snapshot->version;
  updated_ = true;
  json_.reset();
  for (auto& map : maps_) map.reset();
  for (auto& rate : rates_) rate.reset();
}

const std::string& PageCache::Json() {
  if (!json_) json_ = station_view::PageJson(station_, version_);
  return *json_;
}

const std::string& PageCache::MapSvg(int band) {
  auto b = static_cast<std::size_t>(band);
  if (!maps_[b]) maps_[b] = station_view::MapSvg(*station_.bands[b], station_.contest, *outlines_);
  return *maps_[b];
}

const std::string& PageCache::RateSvg(int band) {
  auto b = static_cast<std::size_t>(band);
  if (!rates_[b]) {
    station_view::HourSpan hours = station_view::ContestHours(station_);
    const station_view::RateSeries& series = band == 0 ? station_.totals.rates : station_.bands[b]->rates;
    std::string title = band == 0 ? std::string("The station") : std::string(core::BandTable[band].Label) + " MHz band";
    rates_[b] = station_view::RateSvg(series, hours.first, hours.last, title);
  }
  return *rates_[b];
}

}  // namespace web
