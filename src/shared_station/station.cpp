/*
 * Keeps one position's data and the rest of the station in step through a broker link. The
 * position's own changes go through SetOwn into own_ and out by Publish; what comes in waits in
 * the inbox until Drain hands other positions' messages to ApplyRemote and the position's own
 * copies to NoteOwnOnBroker. When the connection's marker returns, Reconcile compares own_ with
 * brokerOwn_ and publishes what differs. The journal and the own contacts are loaded before Start,
 * while nothing can be published yet.
 */
#include "shared_station/station.h"

#include <algorithm>
#include <random>
#include <utility>

#include "logbook/band_table.h"
#include "platform/side_files.h"
#include "shared_station/station_inbox.h"
#include "shared_station/station_journal.h"

namespace shared_station {

Station::Station(std::string contest, std::string position, std::unique_ptr<BrokerLink> link,
                 StationListener* listener)
    : contest_(std::move(contest)),
      position_(std::move(position)),
      link_(std::move(link)),
      listener_(listener),
      inbox_(std::make_shared<StationInbox>(contest_, position_, link_.get())) {
  inbox_->SetOwner([this] { Drain(); });
  std::random_device random;
  // Two 32-bit draws fill the 64 bits. The number travels in every state this run publishes, so
  // that NoteOwnOnBroker can tell its own echo from another run under the same name.
  instance_ = static_cast<uint64_t>(random()) << 32 | random();
}

Station::~Station() {
  Close(std::chrono::milliseconds(0));
  inbox_->SetOwner(nullptr);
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
  log_.SetOwnBand(band, records);
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Numbers start at 1, so records[0] is contact 1. Before Start there is no connection, so
    // SetOwn only fills own_ and Reconcile sends it later.
    SetOwn(RecordMessage(position_, band, static_cast<int>(i + 1), records[i]));
  }
  SetOwn(OwnManifest());
}

StationMessage Station::OwnManifest() const { return ManifestMessage(position_, log_.OwnCounts()); }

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
  if (!journal_.Start(JournalFileName(contest_), StationInbox::JournalFailures(inbox_), error) && listener_) {
    listener_->Problem(error);
  }
  StationMessage will = OwnStateMessage(false);
  link_->Start(StationInbox::Callbacks(inbox_), {TopicOf(contest_, will), will.payload});
}

void Station::Close(std::chrono::milliseconds grace) {
  if (!started_ || closed_) return;
  // Set first, so that Publish lets only the state through. connected_ stays as it is until the
  // link has stopped, since Publish sends nothing without it and the goodbye would be lost.
  closed_ = true;
  SetOwn(OwnStateMessage(false));
  link_->Stop(grace);
  journal_.Stop();
  connected_ = false;
  markerBack_ = false;
}

void Station::Publish(const StationMessage& message, bool retain) {
  // Nothing is queued for later here: the message stays in own_, and Reconcile publishes it after
  // the next connection.
  if (!connected_) return;
  // After the close only the goodbye goes out.
  if (closed_ && message.kind != MessageKind::PositionState) return;
  // Counted only when the link took it. Two quick changes to one contact make 2, and
  // NoteOwnOnBroker takes one off for each copy that comes back.
  if (link_->Publish(TopicOf(contest_, message), message.payload, retain)) ++unechoed_[message.Key()];
}

void Station::SetOwn(const StationMessage& message) {
  StationMessage& slot = own_[message.Key()];
  if (slot == message && started_) return;
  slot = message;
  Publish(message);
}

void Station::OwnContactStored(int band, int number, const core::QsoRecord& record) {
  if (band < 1 || band > core::BandCount || number < 1 || number > MaxContactNumber) return;
  bool more = log_.StoreOwn(band, number, record);
  SetOwn(RecordMessage(position_, band, number, record));
  if (more) SetOwn(OwnManifest());
}

void Station::OwnBandAndMode(int band, int mode) {
  ownBand_ = band;
  ownMode_ = mode;
  // Before Start the values are only remembered; after Close an on-line state must not take the
  // goodbye's place in own_.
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

const std::vector<const RemoteContact*>& Station::ContactsOnBand(int band) { return log_.RemoteOnBand(band); }

std::vector<StationContact> Station::StationBand(int band, const std::vector<core::QsoRecord>& own) {
  return log_.StationBand(position_, band, own);
}

int32_t Station::StationScore() { return log_.Score(position_); }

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

bool Station::HoldsAllAnnounced() const { return !log_.FirstShortfall().has_value(); }

bool Station::Complete() const { return uncounted_.empty() && HoldsAllAnnounced(); }

std::optional<int> Station::SyncPercent() const {
  if (!connected_ || InStep()) return std::nullopt;
  Holding holding = log_.Held();
  // 150 held of 200 give 75. With nothing announced the answer is 0, which also avoids the
  // division. All 200 can be here before the marker is back, so 99 is the most shown until InStep
  // holds.
  int64_t percent = holding.announced > 0 ? holding.held * 100 / holding.announced : 0;
  return static_cast<int>(std::min<int64_t>(percent, 99));
}

std::size_t Station::DroppedMessages() const { return inbox_->Dropped(); }

// A message that changes nothing returns early, so it reaches neither the journal nor the screen.
// Skeds and database entries are journaled but return false, since the listener hears of them by
// calls of their own.
bool Station::ApplyRemote(const StationMessage& message, bool fromJournal, bool retained) {
  bool changed = false;
  switch (message.kind) {
    case MessageKind::Record:
      // Marked before the store, so that even a contact already held from the journal keeps the
      // station from counting as complete until this position's count arrives.
      if (!fromJournal && !log_.Announced(message.position)) uncounted_.insert(message.position);
      if (!log_.StoreRemote(message.position, message.band, message.number, RecordOf(message))) return false;
      changed = true;
      break;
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
    case MessageKind::Manifest:
      uncounted_.erase(message.position);
      return log_.Announce(message.position, BandCountsOf(message), retained);
    case MessageKind::Sync: return false;
  }
  if (!fromJournal) journal_.Write(JournalEntry(message));
  return changed;
}

void Station::Drain() {
  std::vector<InboxItem> items = inbox_->Take();
  // The screen hears of changes once for all the items: each time would
  // score the station again. While the broker still sends what it holds,
  // it waits for the end.
  bool wasInStep = InStep();
  bool changed = false;
  int sentAgain = 0;
  for (InboxItem& item : items) {
    if (closed_) return;
    switch (item.type) {
      case InboxItem::Type::Connected:
        epoch_ = item.epoch;
        connected_ = true;
        everConnected_ = true;
        markerBack_ = false;
        // Both maps speak of one connection: the broker sends its copies anew, and echoes due on
        // the old connection are no longer waited for.
        brokerOwn_.clear();
        unechoed_.clear();
        break;
      case InboxItem::Type::Problem:
        if (listener_) listener_->Problem(item.reason);
        break;
      case InboxItem::Type::Lost:
        connected_ = false;
        markerBack_ = false;
        // Failed attempts in a row are told once. lossReported_ is cleared only when the station
        // is in step again, so a connection that drops before its sync ends belongs to the same
        // loss.
        if (!lossReported_ && listener_) listener_->BrokerLost(everConnected_, item.refused, item.reason);
        lossReported_ = true;
        break;
      case InboxItem::Type::Message:
        if (item.message.position == position_) {
          sentAgain += NoteOwnOnBroker(item.message, item.damaged);
        } else if (ApplyRemote(item.message, false, item.retained) && markerBack_) {
          changed = true;
        }
        break;
      case InboxItem::Type::InStep:
        // A marker counts only for the connection whose Connected item was seen last and which has
        // not been lost since.
        if (item.epoch != epoch_ || !connected_) break;
        markerBack_ = true;
        Reconcile();
        CheckAnnounced();
        changed = true;
        break;
    }
  }
  if (sentAgain > 0 && listener_) {
    listener_->Problem("another client changed " + (sentAgain == 1 ? std::string("one") : std::to_string(sentAgain)) +
                       " of " + position_ + "'s records - sent again");
  }
  bool inStep = InStep();
  if (inStep && lossReported_) {
    if (listener_) listener_->BrokerBack();
    lossReported_ = false;
  }
  if ((changed || inStep != wasInStep) && listener_) listener_->StationChanged();
}

bool Station::NoteOwnOnBroker(const StationMessage& message, bool damaged) {
  // Only a state published now counts: what the broker held before may be
  // the last word of this position's previous run.
  if (!damaged && message.kind == MessageKind::PositionState && markerBack_ && !twinReported_) {
    PositionState state = PositionStateOf(message);
    if (state.online && state.instance != instance_) {
      twinReported_ = true;
      if (listener_) listener_->Problem("position " + position_ + " is on the broker twice: give each its own name");
    }
  }
  std::string key = message.Key();
  // Empty stands for a damaged copy, which Reconcile then finds different from the payload in own_
  // and replaces.
  std::string payload = damaged ? std::string() : message.payload;
  brokerOwn_[key] = payload;
  // What the broker held when the position connected is its sync's to mend.
  if (!markerBack_) return false;
  auto echo = unechoed_.find(key);
  bool ours = !damaged && echo != unechoed_.end();
  // With two versions out the count is 2: the older copy lowers it to 1, the newer one removes the
  // key. After that, a copy with another payload is taken as someone else's.
  if (ours && --echo->second == 0) unechoed_.erase(echo);
  auto own = own_.find(key);
  if (own == own_.end()) {
    if (!ours && !damaged && key.starts_with("R/")) ReportExtras();
    return false;
  }
  // An older copy of ours may still come back after a newer one went out;
  // a twin of this position would answer each copy with its own.
  if (ours || payload == own->second.payload || twinReported_ || closed_) return false;
  // Publish counts this copy in unechoed_, so its return is taken as an echo and not answered
  // again.
  Publish(own->second);
  return true;
}

void Station::ReportExtras() {
  if (extrasReported_) return;
  extrasReported_ = true;
  if (listener_) listener_->Problem("the broker holds contacts of " + position_ + " this log has not");
}

// Works from the copies NoteOwnOnBroker gathered. With three contacts of which the broker has one,
// and an old count, it sends the count as news, the two contacts, then the count to be kept; if
// only the count differs, it goes out once.
void Station::Reconcile() {
  // The count goes last, so that the broker holds it only with every
  // contact before it; as news it goes first too, when contacts follow.
  const StationMessage* count = nullptr;
  std::vector<const StationMessage*> missing;
  for (const auto& [key, message] : own_) {
    auto held = brokerOwn_.find(key);
    bool differs = held == brokerOwn_.end() || held->second != message.payload;
    if (message.kind == MessageKind::Manifest) {
      if (differs) count = &message;
    } else if (differs) {
      // The pointers stay good because Publish does not touch own_.
      missing.push_back(&message);
    }
  }
  if (count != nullptr && !missing.empty()) Publish(*count, false);
  for (const StationMessage* message : missing) Publish(*message);
  if (count != nullptr) Publish(*count);
  for (const auto& [key, payload] : brokerOwn_) {
    // An empty payload marks a copy that is gone or damaged, which is no contact to report.
    if (key.starts_with("R/") && !payload.empty() && !own_.contains(key)) ReportExtras();
  }
}

void Station::CheckAnnounced() {
  // Only a count the broker held is followed by everything it counts; one
  // that came as news may have its contacts still on their way.
  std::optional<Shortfall> shortfall = log_.FirstShortfall(true);
  if (shortfall && listener_) {
    listener_->StationIncomplete(shortfall->position, shortfall->band, shortfall->held, shortfall->announced);
  }
}

}  // namespace shared_station
