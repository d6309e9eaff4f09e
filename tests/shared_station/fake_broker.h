#pragma once
// A broker in the test's memory with the behaviour the station relies on:
// retained messages (an empty payload deletes one), subscriptions that get
// the retained messages first, messages delivered in order, and a will
// published when a connection breaks. Everything is delivered at once on
// the thread that publishes. It can go down and up, forget what it held
// (a broker restarted without its data) or send only part of a retained
// flood (a broker that drops messages).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shared_station/broker_link.h"

namespace shared_station::testing {

class FakeBroker {
 public:
  struct Publication {
    std::string client;
    std::string topic;
    std::string payload;
    bool retain = false;
  };

  FakeBroker() = default;
  FakeBroker(const FakeBroker&) = delete;
  FakeBroker& operator=(const FakeBroker&) = delete;

  // A link that connects to this broker.
  std::unique_ptr<BrokerLink> MakeLink(const std::string& clientId);

  // Every connection breaks (wills go out); nothing connects until Up.
  void Down();
  // Every link connects again.
  void Up();
  // Every link that is not connected tries and fails this many times.
  void FailAttempts(int count);
  // The retained messages are gone.
  void Forget();
  // A subscription gets at most this many retained messages.
  void LimitFlood(std::size_t count);

  // Publishes as a client that is no logger (another position of the test).
  void Publish(const std::string& topic, const std::string& payload, bool retain = true);

  std::map<std::string, std::string> Retained() const;
  std::vector<Publication> Publications() const;
  // Runs for every publication, before it is delivered.
  void OnPublish(std::function<void(const Publication&)> observer);

 private:
  class Link;
  struct Client {
    Link* link = nullptr;
    bool connected = false;
    std::vector<std::string> filters;
  };

  void Connect(Link* link);
  void Subscribe(Link* link, const std::string& filter);
  bool PublishFrom(Link* link, const std::string& topic, const std::string& payload, bool retain);
  void Deliver(const std::string& topic, const std::string& payload);
  void Remove(Link* link);
  static bool Matches(const std::string& filter, const std::string& topic);

  mutable std::recursive_mutex mutex_;
  bool up_ = true;
  std::size_t floodLimit_ = SIZE_MAX;
  std::map<std::string, std::string> retained_;
  std::vector<Client> clients_;
  std::vector<Publication> publications_;
  std::function<void(const Publication&)> observer_;
};

}  // namespace shared_station::testing
