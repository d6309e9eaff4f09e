#pragma once
// What the foreground publishes for the page: the contest and each band's
// contacts as they are on the disk, immutable once published. A band that
// did not change is shared with the snapshot before, so a stored contact
// costs one copy of one band. The server thread only reads snapshots.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "logbook/band_table.h"
#include "logbook/qso_record.h"
#include "shared_station/station_merge.h"
#include "station_view/station_figures.h"

namespace web {

struct PublishedBand {
  std::shared_ptr<const std::vector<core::QsoRecord>> own;  // never null
  // The other positions' contacts of a shared station; null alone.
  std::shared_ptr<const std::vector<shared_station::StationContact>> others;
};

struct StationSnapshot {
  uint64_t version = 0;  // counts up with every publication
  station_view::ContestInfo contest;
  std::array<PublishedBand, core::BandCount + 1> bands{};  // 1..8
};

// The latest snapshot. Its mutex is held only to copy or swap the pointer.
class SnapshotBox {
 public:
  void Publish(std::shared_ptr<const StationSnapshot> snapshot);
  std::shared_ptr<const StationSnapshot> Current() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const StationSnapshot> current_;
};

// The band's log as the page shows it: the own contacts alone, or the
// station's merged log with the position of each contact.
std::shared_ptr<const station_view::BandLog> BandLogOf(const PublishedBand& band, const std::string& ownPosition);

}  // namespace web
