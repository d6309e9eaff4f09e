#pragma once
// One connection to the station's broker, kept up on a network thread of
// its own: it connects in the background, connects again whenever the
// broker is lost, and calls back on that thread. Publishing never blocks:
// it hands the message to the network thread.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shared_station/station_options.h"

namespace shared_station {

// Called on the network thread, one at a time.
struct LinkCallbacks {
  // The broker took the connection (again).
  std::function<void()> connected;
  // A connection was lost, or an attempt failed; refused: the broker said no
  // (such as a wrong user or password). The link tries again by itself.
  std::function<void(bool refused, const std::string& reason)> disconnected;
  // retained: the broker sent it from what it holds (on a subscription),
  // not as news that just came.
  std::function<void(std::string_view topic, std::string_view payload, bool retained)> message;
  // After the messages of one read from the broker (one or many): what the
  // message callbacks queued may be handed on now, all at once.
  std::function<void()> batchDone;
};

// The message the broker publishes for the position when the connection
// breaks without a goodbye.
struct LinkWill {
  std::string topic;
  std::string payload;
};

class BrokerLink {
 public:
  virtual ~BrokerLink() = default;
  virtual void Start(LinkCallbacks callbacks, LinkWill will) = 0;
  // QoS 1. From the connected callback or any thread.
  virtual void Subscribe(const std::string& filter) = 0;
  // QoS 1, from any thread. False when there is no connection: nothing is
  // kept for later (the station publishes again when it is back).
  virtual bool Publish(const std::string& topic, std::string_view payload, bool retain) = 0;
  // Waits up to grace for the broker to acknowledge what was published,
  // then says goodbye and stops the network thread. No callback runs after it.
  virtual void Stop(std::chrono::milliseconds grace) = 0;
};

// The libmosquitto client. clientId names the position's persistent session
// at the broker.
std::unique_ptr<BrokerLink> MakeMosquittoLink(const BrokerSettings& settings, std::string clientId);

// Makes the link a position joins its station with: the libmosquitto
// client, unless a test hands in another.
using LinkMaker = std::function<std::unique_ptr<BrokerLink>(const BrokerSettings& settings, const std::string& clientId)>;
inline LinkMaker MakeLink;

}  // namespace shared_station
