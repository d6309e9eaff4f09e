/*
 * Carries events from the link's network thread to the foreground through one queue guarded by
 * mutex_. The callbacks check what arrives and Push it; Flush posts at most one event at a time,
 * whose drain_ leads the owner to Take the whole queue. The callbacks keep the inbox alive, while
 * a posted event does not.
 */
#include "shared_station/station_inbox.h"

#include <optional>
#include <utility>

#include "platform/foreground_events.h"

namespace shared_station {

StationInbox::StationInbox(std::string contest, std::string position, BrokerLink* link)
    : contest_(std::move(contest)), position_(std::move(position)), link_(link) {}

std::vector<InboxItem> StationInbox::Take() {
  std::lock_guard lock(mutex_);
  // Cleared under the same lock that empties the queue, so that an item pushed right after posts a
  // new event and is not left waiting.
  posted_ = false;
  return std::exchange(items_, {});
}

void StationInbox::Push(const std::shared_ptr<StationInbox>& inbox, InboxItem item, bool post) {
  {
    std::lock_guard lock(inbox->mutex_);
    inbox->items_.push_back(std::move(item));
  }
  if (post) Flush(inbox);
}

void StationInbox::Flush(const std::shared_ptr<StationInbox>& inbox) {
  bool post = false;
  {
    std::lock_guard lock(inbox->mutex_);
    // posted_ is set only when there are items: set for an empty batch, with no event to clear it,
    // it would hold back every later one.
    post = !inbox->items_.empty() && !std::exchange(inbox->posted_, true);
  }
  if (!post) return;
  platform::PostForegroundEvent([weak = std::weak_ptr<StationInbox>(inbox)] {
    if (auto alive = weak.lock(); alive && alive->drain_) alive->drain_();
  });
}

void StationInbox::Connected(const std::shared_ptr<StationInbox>& self) {
  uint64_t epoch = ++epoch_;
  InboxItem item;
  item.type = InboxItem::Type::Connected;
  item.epoch = epoch;
  // Queued before the subscription, so that the foreground starts the connection before it meets
  // any message from it.
  Push(self, std::move(item));
  link_->Subscribe(StationFilter(contest_));
  StationMessage marker = SyncMessage(position_, epoch);
  link_->Publish(TopicOf(contest_, marker), marker.payload, false);
}

void StationInbox::Received(const std::shared_ptr<StationInbox>& self, std::string_view topic,
                            std::string_view payload, bool retained) {
  std::optional<StationMessage> message = ReadStationMessage(contest_, topic, payload);
  InboxItem item;
  if (!message) {
    ++dropped_;
    // On a topic of its own the position must know: the broker's copy of
    // something it published is gone.
    message = ReadStationTopic(contest_, topic);
    if (!message || message->position != position_ || message->kind == MessageKind::Sync) return;
    // A database entry keeps what ReadStationTopic put in its payload; the damaged flag makes the
    // station record the copy as empty either way.
    if (message->kind != MessageKind::DatabaseEntry) message->payload.clear();
    item.damaged = true;
  }
  if (message->kind == MessageKind::Sync) {
    // On the third connection only marker 3 counts; a late marker 2 or another position's is
    // dropped.
    if (message->position != position_ || SyncMarkerOf(*message) != epoch_) return;
    item.type = InboxItem::Type::InStep;
    item.epoch = epoch_;
  } else {
    item.message = std::move(*message);
    item.retained = retained;
  }
  Push(self, std::move(item), false);
}

LinkCallbacks StationInbox::Callbacks(const std::shared_ptr<StationInbox>& inbox) {
  LinkCallbacks callbacks;
  callbacks.connected = [inbox] { inbox->Connected(inbox); };
  callbacks.disconnected = [inbox](bool refused, const std::string& reason) {
    InboxItem item;
    item.type = InboxItem::Type::Lost;
    item.refused = refused;
    item.reason = reason;
    Push(inbox, std::move(item));
  };
  callbacks.message = [inbox](std::string_view topic, std::string_view payload, bool retained) {
    inbox->Received(inbox, topic, payload, retained);
  };
  callbacks.batchDone = [inbox] { Flush(inbox); };
  return callbacks;
}

JournalWriter::FailureReport StationInbox::JournalFailures(const std::shared_ptr<StationInbox>& inbox) {
  return [inbox](const std::string& reason) {
    InboxItem item;
    item.type = InboxItem::Type::Problem;
    item.reason = reason;
    Push(inbox, std::move(item));
  };
}

}  // namespace shared_station
