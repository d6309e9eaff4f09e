#include "chat/chat_client.h"

#include <memory>

#include "chat/chat_session.h"
#include "chat/chat_view.h"
#include "platform/net/event_inbox.h"
#include "platform/net/line_link.h"

namespace chat {
namespace {

// Items that may wait for the foreground before the oldest go.
constexpr std::size_t InboxLimit = 2000;

struct Client {
  std::shared_ptr<platform::EventInbox<ChatEvent>> inbox;
  ChatSession* session = nullptr;  // owned by the link, used only by its commands
  std::unique_ptr<platform::LineLink> link;
};

// Never destroyed, so that the end of the program joins no thread by surprise.
Client& TheClient() {
  static Client* client = new Client;
  return *client;
}

}  // namespace

void Start(const ChatOptions& options, const OwnStation& own) {
  Client& c = TheClient();
  (void)Stop(std::chrono::milliseconds(0));
  c.link.reset();
  ViewStarting(options.server.Text(), options.room, options.call);
  c.inbox = std::make_shared<platform::EventInbox<ChatEvent>>(InboxLimit, ApplyEvents);
  ChatSettings settings;
  settings.call = options.call;
  settings.password = options.password;
  settings.room = options.room;
  settings.contestCall = own.call;
  settings.ownLocator = own.locator;
  settings.ownPosition = own.position;
  settings.ownLatitude = own.latitude;
  settings.ownLongitude = own.longitude;
  auto session = std::make_unique<ChatSession>(std::move(settings),
                                               [inbox = c.inbox](ChatEvent event) { inbox->Add(std::move(event)); });
  c.session = session.get();
  platform::LineLinkSettings link;
  link.threadName = "chat";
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

bool Send(const std::string& text) {
  Client& c = TheClient();
  if (!c.link) return false;
  ChatSession* session = c.session;  // owned by the link, which runs the command
  return c.link->Submit([session, text](platform::LineWriter& out) { session->Send(text, out); });
}

}  // namespace chat
