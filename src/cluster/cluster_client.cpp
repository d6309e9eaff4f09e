#include "cluster/cluster_client.h"

#include <memory>

#include "cluster/cluster_session.h"
#include "cluster/cluster_view.h"
#include "platform/net/event_inbox.h"
#include "platform/net/line_link.h"

namespace cluster {
namespace {

constexpr std::size_t InboxLimit = 2000;

struct Client {
  std::shared_ptr<platform::EventInbox<ClusterEvent>> inbox;
  std::unique_ptr<platform::LineLink> link;
};

// Never destroyed, so that the end of the program joins no thread by surprise.
Client& TheClient() {
  static Client* client = new Client;
  return *client;
}

}  // namespace

void Start(const ClusterOptions& options, const std::string& call) {
  Client& c = TheClient();
  (void)Stop(std::chrono::milliseconds(0));
  c.link.reset();
  ViewStarting(options.server.Text(), call);
  c.inbox = std::make_shared<platform::EventInbox<ClusterEvent>>(InboxLimit, ApplyEvents);
  auto session =
      std::make_unique<ClusterSession>(call, [inbox = c.inbox](ClusterEvent event) { inbox->Add(std::move(event)); });
  platform::LineLinkSettings link;
  link.threadName = "cluster";
  link.host = options.server.host;
  link.port = options.server.port;
  c.link = std::make_unique<platform::LineLink>(std::move(link), std::move(session));
  c.link->Start();
}

bool Stop(std::chrono::milliseconds wait) {
  Client& c = TheClient();
  if (c.inbox) c.inbox->Close();
  if (c.link == nullptr || !c.link->Stop(wait)) return c.link == nullptr;
  c.link.reset();  // joined: nothing of it is left
  return true;
}

bool ThreadJoined() {
  const Client& c = TheClient();
  return c.link == nullptr || !c.link->ThreadRunning();
}

bool Started() { return TheClient().link != nullptr; }

}  // namespace cluster
