#pragma once
// What the broker link's network thread hands to the foreground. The
// link's callbacks check each message and queue it here; one foreground
// event at a time is posted to drain the queue. The callbacks and the
// posted events reach the station only through the inbox, so that an event
// left over after the station closed finds no owner and does nothing.
//
// On each (re)connection the network thread subscribes to the whole
// station and publishes a marker behind the subscription; when its own
// marker of this connection comes back, the broker has sent everything it
// holds (InStep).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shared_station/broker_link.h"
#include "shared_station/journal_writer.h"
#include "shared_station/station_messages.h"

namespace shared_station {

struct InboxItem {
  enum class Type { Connected, Lost, Message, InStep, Problem };
  Type type = Type::Message;
  StationMessage message;  // Message
  bool retained = false;   // Message: from what the broker holds
  // Message: something that is no message of the station came on a topic
  // of this position's (a changed or deleted copy); message is the topic's
  // place, with an empty payload.
  bool damaged = false;
  uint64_t epoch = 0;      // Connected, InStep: the connection's number
  bool refused = false;    // Lost
  std::string reason;      // Lost, Problem
};

class StationInbox {
 public:
  StationInbox(std::string contest, std::string position, BrokerLink* link);

  // Foreground: what drains the items when an event comes; null: nothing
  // any more.
  void SetOwner(std::function<void()> drain) { drain_ = std::move(drain); }
  // Foreground: the items queued so far, in their order.
  std::vector<InboxItem> Take();
  // Messages that were not the station's (malformed), any thread.
  std::size_t Dropped() const { return dropped_.load(); }

  // Any thread: queues the item and posts an event unless one is on its
  // way; a message waits for the end of its batch (Flush), so that a flood
  // from the broker wakes the foreground once for many.
  static void Push(const std::shared_ptr<StationInbox>& inbox, InboxItem item, bool post = true);
  static void Flush(const std::shared_ptr<StationInbox>& inbox);
  // The callbacks for the link, which feed the inbox on the network thread.
  static LinkCallbacks Callbacks(const std::shared_ptr<StationInbox>& inbox);
  // The journal writer's failures, as Problem items.
  static JournalWriter::FailureReport JournalFailures(const std::shared_ptr<StationInbox>& inbox);

 private:
  void Connected(const std::shared_ptr<StationInbox>& self);
  void Received(const std::shared_ptr<StationInbox>& self, std::string_view topic, std::string_view payload,
                bool retained);

  const std::string contest_;
  const std::string position_;
  BrokerLink* const link_;
  uint64_t epoch_ = 0;  // network thread: the connection being served
  std::atomic<std::size_t> dropped_{0};
  std::function<void()> drain_;  // foreground

  std::mutex mutex_;
  std::vector<InboxItem> items_;
  bool posted_ = false;  // an event to drain the items is on its way
};

}  // namespace shared_station
