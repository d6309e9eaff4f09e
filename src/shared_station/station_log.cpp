/*
 * Holds own and remote contacts in ordered maps and derives each band's merged list and points
 * from them when asked. Storing a contact drops the cached points of its band, so the next Score
 * merges again just the bands whose sum is missing. Announced counts are kept apart from the
 * contacts held, and comparing the two shows what has yet to arrive.
 */
#include "shared_station/station_log.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "logbook/band_table.h"
#include "logbook/call_compare_key.h"

namespace shared_station {

void StationLog::SetOwnBand(int band, std::vector<core::QsoRecord> records) {
  own_[band] = std::move(records);
  bandPoints_.erase(band);
}

// A number past the end grows the band: storing number 5 into three contacts leaves number 4 as an
// empty record and returns true. Filling number 4 later returns false, because the size stays at
// 5.
bool StationLog::StoreOwn(int band, int number, const core::QsoRecord& record) {
  if (band < 1 || band > core::BandCount || number < 1) return false;
  std::vector<core::QsoRecord>& contacts = own_[band];
  bool more = contacts.size() < static_cast<std::size_t>(number);
  if (more) contacts.resize(static_cast<std::size_t>(number));
  contacts[static_cast<std::size_t>(number - 1)] = record;
  bandPoints_.erase(band);
  return more;
}

BandCounts StationLog::OwnCounts() const {
  BandCounts counts{};
  for (const auto& [band, contacts] : own_) {
    if (band >= 1 && band <= core::BandCount) {
      counts[static_cast<std::size_t>(band)] = static_cast<uint16_t>(contacts.size());
    }
  }
  return counts;
}

bool StationLog::StoreRemote(const std::string& position, int band, int number, const core::QsoRecord& record) {
  // The lookup creates a missing entry with number 0, and that 0 marks the contact as new in the
  // next two tests.
  RemoteContact& contact = remote_[{band, position, number}];
  if (contact.number != 0 && std::memcmp(&contact.record, &record, sizeof record) == 0) return false;
  // Counted before the assignment below sets the number, so an edit of a held contact is not
  // counted twice.
  if (contact.number == 0 && band >= 1 && band <= core::BandCount) ++heldCounts_[position][static_cast<std::size_t>(band)];
  contact = {position, band, number, record, core::CallCompareKey(record.Call.View())};
  bandListFresh_[band] = false;
  bandPoints_.erase(band);
  return true;
}

const std::vector<const RemoteContact*>& StationLog::RemoteOnBand(int band) {
  std::vector<const RemoteContact*>& list = bandLists_[band];
  if (bandListFresh_[band]) return list;
  list.clear();
  // Keys order by band first, so the contacts of band 3 lie between the bounds for 3 and 4. The
  // pointers collected stay good when the map grows, as its nodes do not move.
  auto from = remote_.lower_bound({band, std::string(), 0});
  auto to = remote_.lower_bound({band + 1, std::string(), 0});
  for (auto it = from; it != to; ++it) list.push_back(&it->second);
  bandListFresh_[band] = true;
  return list;
}

std::vector<StationContact> StationLog::StationBand(const std::string& ownPosition, int band,
                                                    const std::vector<core::QsoRecord>& own) {
  const std::vector<const RemoteContact*>& others = RemoteOnBand(band);
  std::vector<StationContact> contacts;
  contacts.reserve(own.size() + others.size());
  for (std::size_t i = 0; i < own.size(); ++i) contacts.push_back({ownPosition, static_cast<int>(i + 1), own[i]});
  for (const RemoteContact* contact : others) {
    contacts.push_back({contact->position, contact->number, contact->record});
  }
  return MergeStationBand(std::move(contacts));
}

int32_t StationLog::Score(const std::string& ownPosition) {
  int32_t score = 0;
  for (int band = 1; band <= core::BandCount; ++band) {
    // Sums are cached by band alone, so a cached sum belongs to the ownPosition it was first
    // computed with.
    auto cached = bandPoints_.find(band);
    if (cached == bandPoints_.end()) {
      cached = bandPoints_.emplace(band, BandPoints(StationBand(ownPosition, band, own_[band]))).first;
    }
    score += cached->second;
  }
  return score;
}

bool StationLog::Announce(const std::string& position, const BandCounts& counts, bool stored) {
  // A position not heard before starts with zero counts, so a first word of all zeros returns
  // false, though Announced is true from then on.
  Announcement& announcement = announced_[position];
  bool changed = announcement.counts != counts;
  announcement = {counts, stored};
  return changed;
}

int StationLog::HeldCount(const std::string& position, int band) const {
  auto found = heldCounts_.find(position);
  return found == heldCounts_.end() ? 0 : found->second[static_cast<std::size_t>(band)];
}

std::optional<Shortfall> StationLog::FirstShortfall(bool storedOnly) const {
  for (const auto& [position, announcement] : announced_) {
    if (storedOnly && !announcement.stored) continue;
    for (int band = 1; band <= core::BandCount; ++band) {
      int held = HeldCount(position, band);
      int announced = announcement.counts[static_cast<std::size_t>(band)];
      if (held < announced) return Shortfall{position, band, held, announced};
    }
  }
  return std::nullopt;
}

Holding StationLog::Held() const {
  Holding holding;
  for (const auto& [position, announcement] : announced_) {
    for (int band = 1; band <= core::BandCount; ++band) {
      int announced = announcement.counts[static_cast<std::size_t>(band)];
      holding.announced += announced;
      // The minimum is taken per band, so a surplus cannot hide a gap: 12 held of 10 and 3 held of
      // 5 give 13 of 15.
      holding.held += std::min(HeldCount(position, band), announced);
    }
  }
  return holding;
}

}  // namespace shared_station
