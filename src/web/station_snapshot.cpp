/*
 * Passes snapshots from the foreground to the server through one locked pointer, and builds the
 * log the page shows from a published band. A reader keeps the snapshot it took, whatever is
 * published meanwhile.
 */
#include "web/station_snapshot.h"

#include <utility>

namespace web {

void SnapshotBox::Publish(std::shared_ptr<const StationSnapshot> snapshot) {
  std::lock_guard lock(mutex_);
  current_.swap(snapshot);
  // The old snapshot is let go after the lock, where its last reader may free it.
}

std::shared_ptr<const StationSnapshot> SnapshotBox::Current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

std::shared_ptr<const station_view::BandLog> BandLogOf(const PublishedBand& band, const std::string& ownPosition) {
  auto log = std::make_shared<station_view::BandLog>();
  if (!band.others) {
    log->records = *band.own;
    return log;
  }
  std::vector<shared_station::StationContact> contacts;
  contacts.reserve(band.own->size() + band.others->size());
  // Own contacts carry no number, so their place gives it, counted from 1, and the merge gets them
  // in the same form as the others.
  for (std::size_t i = 0; i < band.own->size(); ++i) contacts.push_back({ownPosition, static_cast<int>(i + 1), (*band.own)[i]});
  contacts.insert(contacts.end(), band.others->begin(), band.others->end());
  std::vector<shared_station::StationContact> merged = shared_station::MergeStationBand(std::move(contacts));
  log->records.reserve(merged.size());
  log->positions.reserve(merged.size());
  for (shared_station::StationContact& contact : merged) {
    log->records.push_back(contact.record);
    // Runs parallel to records; for a station alone it stays empty.
    log->positions.push_back(std::move(contact.position));
  }
  return log;
}

}  // namespace web
