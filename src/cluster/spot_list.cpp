/*
 * Keeps spots in the order heard, one for each call and band, and hands out a sorted view of them.
 * Add moves a repeated station to the end, which keeps the oldest at the front, where the limit
 * cuts.
 */
#include "cluster/spot_list.h"

#include <algorithm>

namespace cluster {

void SpotList::Add(Spot spot, int64_t now) {
  if (spot.band == 0) return;
  auto same = std::find_if(spots_.begin(), spots_.end(), [&](const HeardSpot& heard) {
    return heard.spot.band == spot.band && heard.spot.call.View() == spot.call.View();
  });
  if (same != spots_.end()) {
    // A repeat without a locator inherits the older one, which must be read before the erase.
    if (spot.locator.Empty()) spot.locator = same->spot.locator.View();
    spots_.erase(same);
  }
  spots_.push_back({std::move(spot), now});
  if (spots_.size() > SpotLimit) spots_.erase(spots_.begin(), spots_.begin() + static_cast<std::ptrdiff_t>(spots_.size() - SpotLimit));
}

void SpotList::Expire(int64_t now) {
  std::erase_if(spots_, [now](const HeardSpot& heard) { return now - heard.heardAt > SpotMaxAgeNanoseconds; });
}

// The pointers hold only until the list next changes.
std::vector<const HeardSpot*> SpotList::Ordered(int firstBand) const {
  std::vector<const HeardSpot*> ordered;
  ordered.reserve(spots_.size());
  for (const HeardSpot& heard : spots_) ordered.push_back(&heard);
  std::sort(ordered.begin(), ordered.end(), [firstBand](const HeardSpot* a, const HeardSpot* b) {
    // Stored bands are never 0, so 0 sorts firstBand ahead: 3 gives 3, 1, 2, 4.
    int bandA = a->spot.band == firstBand ? 0 : a->spot.band;
    int bandB = b->spot.band == firstBand ? 0 : b->spot.band;
    if (bandA != bandB) return bandA < bandB;
    return a->spot.hz < b->spot.hz;
  });
  return ordered;
}

}  // namespace cluster
