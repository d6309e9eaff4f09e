#pragma once
// The foreground's side of the page: after every stored contact, a band
// switch and the news of the other positions it publishes a new snapshot.
// Only the changed band is copied (from the log in memory); the others are
// shared with the snapshot before.
#include <cstdint>
#include <memory>

#include "web/station_snapshot.h"

namespace web {

class SnapshotPublisher {
 public:
  explicit SnapshotPublisher(SnapshotBox& box) : box_(box) {}

  // Every band from its file, the current one from memory.
  void PublishAll();
  // Contacts of the current band were stored: published at the next key
  // read, when the log in memory has the new contact counted.
  void CurrentBandStored() { stored_ = true; }
  // At the entry line's key read: a stored contact, a band switch, a log
  // loaded, what the other positions sent (stationNews).
  void Follow(bool stationNews);

 private:
  // The other positions' contacts of every band; true when any changed.
  bool TakeOthers(StationSnapshot& snapshot) const;
  void Publish(std::shared_ptr<StationSnapshot> next);
  std::shared_ptr<StationSnapshot> Next() const;

  SnapshotBox& box_;
  std::shared_ptr<const StationSnapshot> last_;
  uint64_t version_ = 0;
  int band_ = 0;
  uint32_t generation_ = 0;
  bool stored_ = false;
};

}  // namespace web
