#pragma once
// The spots the band map shows: those of the log's bands, at most
// SpotLimit and none older than SpotMaxAge. A station spotted again on the
// same band takes the place of its older spot. Foreground only.
#include <cstdint>
#include <vector>

#include "cluster/spot_line.h"

namespace cluster {

inline constexpr std::size_t SpotLimit = 5000;
inline constexpr int64_t SpotMaxAgeNanoseconds = 60LL * 60 * 1'000'000'000;

struct HeardSpot {
  Spot spot;
  int64_t heardAt = 0;  // the program's clock (UTC ns) when it came
};

class SpotList {
 public:
  // A new spot, heard now.
  void Add(Spot spot, int64_t now);
  // Forgets the spots older than SpotMaxAge.
  void Expire(int64_t now);
  const std::vector<HeardSpot>& Spots() const { return spots_; }
  // The spots in the band map's order: the band first, then the others by
  // band, each band by frequency.
  std::vector<const HeardSpot*> Ordered(int firstBand) const;
  void Clear() { spots_.clear(); }

 private:
  std::vector<HeardSpot> spots_;  // in the order they came (the oldest first)
};

}  // namespace cluster
