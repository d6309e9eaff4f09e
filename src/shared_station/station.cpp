#include "shared_station/station.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <random>
#include <utility>

#include "logbook/band_table.h"
#include "logbook/call_compare_key.h"
#include "platform/foreground_events.h"
#include "platform/side_files.h"
#include "screen/text_helpers.h"
#include "shared_station/station_journal.h"

namespace shared_station {

// What the network thread hands to the foreground. The link's callbacks and
// the posted events reach the station only through it, so that an event
// left over after the station closed finds no owner and does nothing.
struct Station::Inbox {
  enum class Type { Connected, Lost, Message, InStep, Problem };
  struct Item {
    Type type = Type::Message;
    StationMessage message;
    uint64_t epoch = 0;
    bool refused = false;
    std::string reason;
  };

  std::string contest;
  std::string position;
  BrokerLink* link = nullptr;
  uint64_t epoch = 0;  // network thread: the connection being served
  std::atomic<std::size_t> dropped{0};
  Station* owner = nullptr;  // foreground

  std::mutex mutex;
  std::vector<Item> items;
  bool posted = false;  // an event to drain the items is on its way

  static void Push(const std::shared_ptr<Inbox>& inbox, Item item) {
    bool post = false;
    {
      std::lock_guard lock(inbox->mutex);
      inbox->items.push_back(std::move(item));
      post = !std::exchange(inbox->posted, true);
    }
    if (!post) return;
    platform::PostForegroundEvent([weak = std::weak_ptr<Inbox>(inbox)] {
      if (auto alive = weak.lock(); alive && alive->owner != nullptr) alive->owner->Drain();
    });
  }
};

Station::Station(std::string contest, std::string position, std::unique_ptr<BrokerLink> link,
                 StationListener* listener)
    : contest_(std::move(contest)),
      position_(std::move(position)),
      link_(std::move(link)),
      listener_(listener),
      inbox_(std::make_shared<Inbox>()) {
  inbox_->contest = contest_;
  inbox_->position = position_;
  inbox_->link = link_.get();
  inbox_->owner = this;
  std::random_device random;
  instance_ = static_cast<uint64_t>(random()) << 32 | random();
}

Station::~Station() {
  Close(std::chrono::milliseconds(0));
  inbox_->owner = nullptr;
}

void Station::LoadJournal() {
  std::string bytes;
  std::string error;
  std::string name = JournalFileName(contest_);
  if (!platform::ReadSideFile(name, bytes, error)) {
    if (listener_) listener_->Problem(error);
    return;
  }
  JournalContents contents = ReadJournal(contest_, bytes);
  for (const StationMessage& message : contents.messages) {
    if (message.position != position_) ApplyRemote(message, true);
  }
  // Damage, a cut last entry or many replaced entries: the file is made
  // anew from what counts.
  if (contents.damaged > 0 || contents.cut || contents.entries > 2 * contents.messages.size() + 64) {
    if (!platform::ReplaceSideFile(name, JournalBytes(contents.messages), error) && listener_) {
      listener_->Problem(error);
    }
  }
}

void Station::SetOwnContacts(int band, const std::vector<core::QsoRecord>& records) {
  ownContacts_[band] = records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    SetOwn(RecordMessage(position_, band, static_cast<int>(i + 1), records[i]));
  }
  SetOwn(OwnManifest());
  bandPoints_.erase(band);
}

StationMessage Station::OwnManifest() const {
  BandCounts counts{};
  for (const auto& [band, contacts] : ownContacts_) {
    counts[static_cast<std::size_t>(band)] = static_cast<uint16_t>(contacts.size());
  }
  return ManifestMessage(position_, counts);
}

StationMessage Station::OwnStateMessage(bool online) const {
  return PositionStateMessage(position_, {ownBand_, ownMode_, online, instance_});
}

void Station::Start(int band, int mode) {
  if (started_) return;
  started_ = true;
  ownBand_ = band;
  ownMode_ = mode;
  SetOwn(OwnStateMessage(true));
  std::string error;
  if (!journal_.Start(JournalFileName(contest_),
                      [inbox = inbox_](const std::string& reason) {
                        Inbox::Item item;
                        item.type = Inbox::Type::Problem;
                        item.reason = reason;
                        Inbox::Push(inbox, std::move(item));
                      },
                      error) &&
      listener_) {
    listener_->Problem(error);
  }

  LinkCallbacks callbacks;
  std::shared_ptr<Inbox> inbox = inbox_;
  callbacks.connected = [inbox] {
    uint64_t epoch = ++inbox->epoch;
    Inbox::Item item;
    item.type = Inbox::Type::Connected;
    item.epoch = epoch;
    Inbox::Push(inbox, std::move(item));
    inbox->link->Subscribe(StationFilter(inbox->contest));
    StationMessage marker = SyncMessage(inbox->position, epoch);
    inbox->link->Publish(TopicOf(inbox->contest, marker), marker.payload, false);
  };
  callbacks.disconnected = [inbox](bool refused, const std::string& reason) {
    Inbox::Item item;
    item.type = Inbox::Type::Lost;
    item.refused = refused;
    item.reason = reason;
    Inbox::Push(inbox, std::move(item));
  };
  callbacks.message = [inbox](std::string_view topic, std::string_view payload) {
    std::optional<StationMessage> message = ReadStationMessage(inbox->contest, topic, payload);
    if (!message) {
      ++inbox->dropped;
      return;
    }
    Inbox::Item item;
    if (message->kind == MessageKind::Sync) {
      if (message->position != inbox->position || SyncMarkerOf(*message) != inbox->epoch) return;
      item.type = Inbox::Type::InStep;
      item.epoch = inbox->epoch;
    } else {
      item.message = std::move(*message);
    }
    Inbox::Push(inbox, std::move(item));
  };
  StationMessage will = OwnStateMessage(false);
  link_->Start(std::move(callbacks), {TopicOf(contest_, will), will.payload});
}

void Station::Close(std::chrono::milliseconds grace) {
  if (!started_ || closed_) return;
  closed_ = true;
  SetOwn(OwnStateMessage(false));
  link_->Stop(grace);
  journal_.Stop();
  connected_ = false;
  inStep_ = false;
}

void Station::Publish(const StationMessage& message) {
  if (!connected_) return;
  // After the close only the goodbye goes out.
  if (closed_ && message.kind != MessageKind::PositionState) return;
  link_->Publish(TopicOf(contest_, message), message.payload, IsRetained(message.kind));
}

void Station::SetOwn(const StationMessage& message) {
  StationMessage& slot = own_[message.Key()];
  if (slot == message && started_) return;
  slot = message;
  Publish(message);
}

void Station::OwnContactStored(int band, int number, const core::QsoRecord& record) {
  if (band < 1 || band > core::BandCount || number < 1 || number > MaxContactNumber) return;
  std::vector<core::QsoRecord>& contacts = ownContacts_[band];
  bool more = contacts.size() < static_cast<std::size_t>(number);
  if (more) contacts.resize(static_cast<std::size_t>(number));
  contacts[static_cast<std::size_t>(number - 1)] = record;
  SetOwn(RecordMessage(position_, band, number, record));
  if (more) SetOwn(OwnManifest());
  bandPoints_.erase(band);
}

void Station::OwnBandAndMode(int band, int mode) {
  ownBand_ = band;
  ownMode_ = mode;
  if (started_ && !closed_) SetOwn(OwnStateMessage(true));
}

void Station::OwnSkeds(const std::map<int, refdata::NotebookRecord>& notes) {
  for (const auto& [number, note] : notes) {
    if (number < 1 || number > MaxSkedNumber) continue;
    StationMessage sked = SkedMessage(position_, number, note);
    // A note that no longer names a band goes out once more, so that the
    // others forget the sked it was.
    if (SkedBand(note) != 0 || own_.contains(sked.Key())) SetOwn(sked);
  }
}

void Station::OwnDatabaseEntry(const refdata::CallLocEntry& entry) {
  if (entry.Size() == refdata::CallLocEntry::Capacity()) SetOwn(DatabaseMessage(position_, entry));
}

const std::vector<const RemoteContact*>& Station::ContactsOnBand(int band) {
  std::vector<const RemoteContact*>& list = bandLists_[band];
  if (bandListFresh_[band]) return list;
  list.clear();
  auto from = contacts_.lower_bound({band, std::string(), 0});
  auto to = contacts_.lower_bound({band + 1, std::string(), 0});
  for (auto it = from; it != to; ++it) list.push_back(&it->second);
  bandListFresh_[band] = true;
  return list;
}

std::vector<StationContact> Station::StationBand(int band, const std::vector<core::QsoRecord>& own) {
  const std::vector<const RemoteContact*>& others = ContactsOnBand(band);
  std::vector<StationContact> contacts;
  contacts.reserve(own.size() + others.size());
  for (std::size_t i = 0; i < own.size(); ++i) contacts.push_back({position_, static_cast<int>(i + 1), own[i]});
  for (const RemoteContact* contact : others) {
    contacts.push_back({contact->position, contact->number, contact->record});
  }
  return MergeStationBand(std::move(contacts));
}

int32_t Station::StationScore() {
  int32_t score = 0;
  for (int band = 1; band <= core::BandCount; ++band) {
    auto cached = bandPoints_.find(band);
    if (cached == bandPoints_.end()) {
      cached = bandPoints_.emplace(band, BandPoints(StationBand(band, ownContacts_[band]))).first;
    }
    score += cached->second;
  }
  return score;
}

std::vector<refdata::CallLocEntry> Station::DatabaseEntries() const {
  std::vector<refdata::CallLocEntry> entries;
  for (const auto& [key, message] : databaseEntries_) entries.emplace_back(message.payload);
  return entries;
}

std::vector<StationMessage> Station::Skeds() const {
  std::vector<StationMessage> skeds;
  for (const auto& [key, message] : skeds_) skeds.push_back(message);
  return skeds;
}

int Station::HeldCount(const std::string& position, int band) const {
  auto from = contacts_.lower_bound({band, position, 0});
  auto to = contacts_.upper_bound({band, position, INT_MAX});
  return static_cast<int>(std::distance(from, to));
}

bool Station::HoldsAllAnnounced() const {
  for (const auto& [position, counts] : announced_) {
    for (int band = 1; band <= core::BandCount; ++band) {
      if (HeldCount(position, band) < counts[static_cast<std::size_t>(band)]) return false;
    }
  }
  return true;
}

std::size_t Station::DroppedMessages() const { return inbox_->dropped.load(); }

bool Station::ApplyRemote(const StationMessage& message, bool fromJournal) {
  bool changed = false;
  switch (message.kind) {
    case MessageKind::Record: {
      RemoteContact& contact = contacts_[{message.band, message.position, message.number}];
      core::QsoRecord record = RecordOf(message);
      if (contact.number != 0 && std::memcmp(&contact.record, &record, sizeof record) == 0) return false;
      contact = {message.position, message.band, message.number, record,
                 core::CallCompareKey(record.Call.View())};
      bandListFresh_[message.band] = false;
      bandPoints_.erase(message.band);
      changed = true;
      break;
    }
    case MessageKind::DatabaseEntry:
    case MessageKind::Sked: {
      auto& store = message.kind == MessageKind::Sked ? skeds_ : databaseEntries_;
      auto [found, inserted] = store.try_emplace(message.Key(), message);
      if (!inserted && found->second == message) return false;
      found->second = message;
      if (!fromJournal && listener_) {
        if (message.kind == MessageKind::Sked) {
          listener_->SkedReceived(message);
        } else {
          listener_->DatabaseEntryReceived(refdata::CallLocEntry(message.payload));
        }
      }
      break;
    }
    case MessageKind::PositionState: {
      PositionState now = PositionStateOf(message);
      PositionState before = positions_[message.position];
      if (before == now) return false;
      positions_[message.position] = now;
      if (listener_) listener_->PositionMoved(message.position, before, now);
      changed = true;
      break;
    }
    case MessageKind::Manifest: announced_[message.position] = BandCountsOf(message); return false;
    case MessageKind::Sync: return false;
  }
  if (!fromJournal) journal_.Write(JournalEntry(message));
  return changed;
}

void Station::Drain() {
  std::vector<Inbox::Item> items;
  {
    std::lock_guard lock(inbox_->mutex);
    items.swap(inbox_->items);
    inbox_->posted = false;
  }
  // The screen hears of changes once for all the items: each time would
  // score the station again. While the broker still sends what it holds,
  // it waits for the end.
  bool changed = false;
  for (Inbox::Item& item : items) {
    if (closed_) return;
    switch (item.type) {
      case Inbox::Type::Connected:
        epoch_ = item.epoch;
        connected_ = true;
        everConnected_ = true;
        inStep_ = false;
        brokerOwn_.clear();
        break;
      case Inbox::Type::Problem:
        if (listener_) listener_->Problem(item.reason);
        break;
      case Inbox::Type::Lost:
        connected_ = false;
        inStep_ = false;
        if (!lossReported_ && listener_) listener_->BrokerLost(everConnected_, item.refused, item.reason);
        lossReported_ = true;
        break;
      case Inbox::Type::Message:
        if (item.message.position == position_) {
          NoteOwnOnBroker(item.message);
        } else if (ApplyRemote(item.message, false) && inStep_) {
          changed = true;
        }
        break;
      case Inbox::Type::InStep:
        if (item.epoch != epoch_ || !connected_) break;
        inStep_ = true;
        Reconcile();
        CheckAnnounced();
        changed = true;
        if (lossReported_ && listener_) listener_->BrokerBack();
        lossReported_ = false;
        break;
    }
  }
  if (changed && listener_) listener_->StationChanged();
}

void Station::NoteOwnOnBroker(const StationMessage& message) {
  // Only a state published now counts: what the broker held before may be
  // the last word of this position's previous run.
  if (message.kind == MessageKind::PositionState && inStep_ && !twinReported_) {
    PositionState state = PositionStateOf(message);
    if (state.online && state.instance != instance_) {
      twinReported_ = true;
      if (listener_) listener_->Problem("position " + position_ + " is on the broker twice: give each its own name");
    }
  }
  brokerOwn_[message.Key()] = message.payload;
}

void Station::Reconcile() {
  for (const auto& [key, message] : own_) {
    auto held = brokerOwn_.find(key);
    if (held == brokerOwn_.end() || held->second != message.payload) Publish(message);
  }
  if (extrasReported_) return;
  for (const auto& [key, payload] : brokerOwn_) {
    if (key.starts_with("R/") && !own_.contains(key)) {
      extrasReported_ = true;
      if (listener_) listener_->Problem("the broker holds contacts of " + position_ + " this log has not");
      return;
    }
  }
}

void Station::CheckAnnounced() {
  for (const auto& [position, counts] : announced_) {
    for (int band = 1; band <= core::BandCount; ++band) {
      int held = HeldCount(position, band);
      int announced = counts[static_cast<std::size_t>(band)];
      if (held < announced) {
        if (listener_) listener_->StationIncomplete(position, band, held, announced);
        return;
      }
    }
  }
}

}  // namespace shared_station
