#include "shared_station/fake_broker.h"

#include <cstdint>

namespace shared_station::testing {

class FakeBroker::Link final : public BrokerLink {
 public:
  Link(FakeBroker& broker, std::string clientId) : broker_(broker), clientId_(std::move(clientId)) {}
  ~Link() override { Stop(std::chrono::milliseconds(0)); }

  void Start(LinkCallbacks callbacks, LinkWill will) override {
    callbacks_ = std::move(callbacks);
    will_ = std::move(will);
    started_ = true;
    broker_.Connect(this);
  }
  void Subscribe(const std::string& filter) override { broker_.Subscribe(this, filter); }
  bool Publish(const std::string& topic, std::string_view payload, bool retain) override {
    return !stopped_ && broker_.PublishFrom(this, topic, std::string(payload), retain);
  }
  void Stop(std::chrono::milliseconds) override {
    if (!started_ || stopped_) return;
    stopped_ = true;
    broker_.Remove(this);
  }

  FakeBroker& broker_;
  std::string clientId_;
  LinkCallbacks callbacks_;
  LinkWill will_;
  bool started_ = false;
  bool stopped_ = false;
};

std::unique_ptr<BrokerLink> FakeBroker::MakeLink(const std::string& clientId) {
  return std::make_unique<Link>(*this, clientId);
}

bool FakeBroker::Matches(const std::string& filter, const std::string& topic) {
  if (filter.size() >= 2 && filter.ends_with("/#")) return topic.starts_with(filter.substr(0, filter.size() - 1));
  return filter == topic;
}

void FakeBroker::Connect(Link* link) {
  std::lock_guard lock(mutex_);
  Client* client = nullptr;
  for (Client& c : clients_) {
    if (c.link == link) client = &c;
  }
  if (client == nullptr) {
    clients_.push_back({link, false, {}});
    client = &clients_.back();
  }
  if (!up_) {
    if (link->callbacks_.disconnected) link->callbacks_.disconnected(false, "Connection refused");
    return;
  }
  client->connected = true;
  if (link->callbacks_.connected) link->callbacks_.connected();
}

void FakeBroker::Subscribe(Link* link, const std::string& filter) {
  std::lock_guard lock(mutex_);
  for (Client& client : clients_) {
    if (client.link != link || !client.connected) continue;
    client.filters.push_back(filter);
    std::size_t sent = 0;
    for (const auto& [topic, payload] : retained_) {
      if (!Matches(filter, topic)) continue;
      if (sent++ >= floodLimit_) break;
      if (link->callbacks_.message) link->callbacks_.message(topic, payload, true);
    }
    if (link->callbacks_.batchDone) link->callbacks_.batchDone();
  }
}

bool FakeBroker::PublishFrom(Link* link, const std::string& topic, const std::string& payload, bool retain) {
  std::lock_guard lock(mutex_);
  bool connected = false;
  for (const Client& client : clients_) connected = connected || (client.link == link && client.connected);
  if (!connected || !up_) return false;
  Publication publication{link->clientId_, topic, payload, retain};
  if (observer_) observer_(publication);
  publications_.push_back(publication);
  if (retain) {
    if (payload.empty()) {
      retained_.erase(topic);
    } else {
      retained_[topic] = payload;
    }
  }
  Deliver(topic, payload);
  return true;
}

void FakeBroker::Publish(const std::string& topic, const std::string& payload, bool retain) {
  std::lock_guard lock(mutex_);
  Publication publication{"test", topic, payload, retain};
  if (observer_) observer_(publication);
  publications_.push_back(publication);
  if (retain) {
    if (payload.empty()) {
      retained_.erase(topic);
    } else {
      retained_[topic] = payload;
    }
  }
  if (up_) Deliver(topic, payload);
}

void FakeBroker::Deliver(const std::string& topic, const std::string& payload) {
  // A copy: a callback may subscribe or publish meanwhile.
  std::vector<Client> clients = clients_;
  for (const Client& client : clients) {
    if (!client.connected) continue;
    for (const std::string& filter : client.filters) {
      if (!Matches(filter, topic)) continue;
      if (client.link->callbacks_.message) client.link->callbacks_.message(topic, payload, false);
      if (client.link->callbacks_.batchDone) client.link->callbacks_.batchDone();
      break;
    }
  }
}

void FakeBroker::Remove(Link* link) {
  std::lock_guard lock(mutex_);
  std::erase_if(clients_, [&](const Client& client) { return client.link == link; });
}

void FakeBroker::Down() {
  std::lock_guard lock(mutex_);
  std::vector<Link*> lost;
  for (Client& client : clients_) {
    if (!client.connected) continue;
    client.connected = false;
    client.filters.clear();
    lost.push_back(client.link);
  }
  for (Link* link : lost) {
    if (!link->will_.topic.empty()) retained_[link->will_.topic] = link->will_.payload;
  }
  up_ = false;
  for (Link* link : lost) {
    if (link->callbacks_.disconnected) link->callbacks_.disconnected(false, "Connection lost");
  }
}

void FakeBroker::Up() {
  std::lock_guard lock(mutex_);
  up_ = true;
  std::vector<Link*> links;
  for (const Client& client : clients_) {
    if (!client.connected) links.push_back(client.link);
  }
  for (Link* link : links) Connect(link);
}

void FakeBroker::FailAttempts(int count) {
  std::lock_guard lock(mutex_);
  std::vector<Link*> links;
  for (const Client& client : clients_) {
    if (!client.connected) links.push_back(client.link);
  }
  for (int i = 0; i < count; ++i) {
    for (Link* link : links) {
      if (link->callbacks_.disconnected) link->callbacks_.disconnected(false, "Connection refused");
    }
  }
}

void FakeBroker::Forget() {
  std::lock_guard lock(mutex_);
  retained_.clear();
}

void FakeBroker::LimitFlood(std::size_t count) {
  std::lock_guard lock(mutex_);
  floodLimit_ = count;
}

std::map<std::string, std::string> FakeBroker::Retained() const {
  std::lock_guard lock(mutex_);
  return retained_;
}

std::vector<FakeBroker::Publication> FakeBroker::Publications() const {
  std::lock_guard lock(mutex_);
  return publications_;
}

void FakeBroker::OnPublish(std::function<void(const Publication&)> observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

}  // namespace shared_station::testing
