/*
 * Turns the foreground's log into immutable snapshots and hands each to the box. PublishAll builds
 * one from nothing; Follow compares the band and the log generation with those noted at the last
 * publication, copies the last snapshot and replaces what differs. Both end in Publish, which
 * notes the state that Follow measures the next change against.
 */
#include "web/snapshot_publisher.h"

#include <cstring>
#include <utility>

#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "shared_station/multi_op.h"

namespace web {
namespace {

std::shared_ptr<const std::vector<core::QsoRecord>> CurrentBandRecords() {
  std::span<const core::QsoRecord> logged = core::LoggedContacts();
  return std::make_shared<const std::vector<core::QsoRecord>>(logged.begin(), logged.end());
}

station_view::ContestInfo Contest() {
  shared_station::Station* station = core::CurrentStation();
  return {core::ContestName.Str(), core::OwnCall.Str(), core::OwnLocator.Str(), station ? station->Position() : "",
          core::CurrentBand};
}

// Any differing byte of the record counts as a change; at worst the band is published once more.
bool SameContact(const shared_station::StationContact& held, const shared_station::RemoteContact& now) {
  return held.number == now.number && held.position == now.position &&
         std::memcmp(&held.record, &now.record, sizeof held.record) == 0;
}

}  // namespace

// A shallow copy: the bands' vectors stay shared with the last snapshot, and the contest is read
// afresh.
std::shared_ptr<StationSnapshot> SnapshotPublisher::Next() const {
  auto next = last_ ? std::make_shared<StationSnapshot>(*last_) : std::make_shared<StationSnapshot>();
  next->contest = Contest();
  return next;
}

void SnapshotPublisher::Publish(std::shared_ptr<StationSnapshot> next) {
  next->version = ++version_;
  stored_ = false;
  // Band and generation are noted here so that Follow sees this state as already published. last_
  // takes its reference before next is moved away.
  band_ = core::CurrentBand;
  generation_ = core::LogGeneration();
  last_ = next;
  box_.Publish(std::move(next));
}

bool SnapshotPublisher::TakeOthers(StationSnapshot& snapshot) const {
  if (!core::CurrentStation()) return false;
  bool changed = false;
  for (int band = 1; band <= core::BandCount; ++band) {
    const std::vector<const shared_station::RemoteContact*>& now = core::OtherPositionsContacts(band);
    PublishedBand& published = snapshot.bands[static_cast<std::size_t>(band)];
    bool same = published.others && published.others->size() == now.size();
    // Compared by place, so the same contacts in another order count as changed. The equal sizes
    // keep both indexes in range.
    for (std::size_t i = 0; same && i < now.size(); ++i) same = SameContact((*published.others)[i], *now[i]);
    if (same) continue;
    auto others = std::make_shared<std::vector<shared_station::StationContact>>();
    others->reserve(now.size());
    for (const shared_station::RemoteContact* contact : now) others->push_back({contact->position, contact->number, contact->record});
    published.others = std::move(others);
    changed = true;
  }
  return changed;
}

void SnapshotPublisher::PublishAll() {
  auto next = std::make_shared<StationSnapshot>();
  next->contest = Contest();
  for (int band = 1; band <= core::BandCount; ++band) {
    next->bands[static_cast<std::size_t>(band)].own =
        band == core::CurrentBand ? CurrentBandRecords()
                                  : std::make_shared<const std::vector<core::QsoRecord>>(core::ReadBandLogFile(band));
  }
  (void)TakeOthers(*next);
  Publish(std::move(next));
}

void SnapshotPublisher::Follow(bool stationNews) {
  bool own = stored_ || core::CurrentBand != band_ || core::LogGeneration() != generation_;
  if (!own && !stationNews) return;
  std::shared_ptr<StationSnapshot> next = Next();
  // After a switch from band 2 to band 5, band 5 is copied from memory and band 2 keeps the vector
  // published for it.
  if (own) next->bands[core::CurrentBand].own = CurrentBandRecords();
  bool others = stationNews && TakeOthers(*next);
  if (own || others) Publish(std::move(next));
}

}  // namespace web
