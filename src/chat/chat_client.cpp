/*
 * Builds a ChatSession from the options and the own station, hands it to one shared link and
 * passes the foreground's calls on to it. Start ends an earlier session first, so at most one
 * feeds the view, through ApplyEvents. Typed lines cross over as queued calls on the session.
 */
#include "chat/chat_client.h"

#include "chat/chat_session.h"
#include "chat/chat_view.h"
#include "platform/net/reporting_link.h"

namespace chat {
namespace {

// Items that may wait for the foreground before the oldest go.
constexpr std::size_t InboxLimit = 2000;

using ChatLink = platform::ReportingLink<ChatSession, ChatEvent>;

// Never destroyed, so that the end of the program joins no thread by surprise.
ChatLink& TheLink() {
  static ChatLink* link = new ChatLink;
  return *link;
}

}  // namespace

void Start(const ChatOptions& options, const OwnStation& own) {
  (void)Stop(std::chrono::milliseconds(0));
  ViewStarting(options.server.Text(), options.room, options.call);
  ChatSettings settings;
  settings.call = options.call;
  settings.password = options.password;
  settings.room = options.room;
  settings.contestCall = own.call;
  settings.ownLocator = own.locator;
  settings.ownPosition = own.position;
  settings.ownLatitude = own.latitude;
  settings.ownLongitude = own.longitude;
  platform::LineLinkSettings link;
  link.threadName = "chat";
  link.host = options.server.host;
  link.port = options.server.port;
  // The factory moves settings out through a reference, so it can serve one call, made before
  // Start returns.
  TheLink().Start(std::move(link), InboxLimit, ApplyEvents, [&](ChatLink::Report report) {
    return std::make_unique<ChatSession>(std::move(settings), std::move(report));
  });
}

bool Stop(std::chrono::milliseconds wait) { return TheLink().Stop(wait); }
bool ThreadJoined() { return TheLink().ThreadJoined(); }
bool Started() { return TheLink().Started(); }

bool Send(const std::string& text) {
  // Copies text into the call, which may run after the caller's string is gone.
  return TheLink().Submit([text](ChatSession& session, platform::LineWriter& out) { session.Send(text, out); });
}

}  // namespace chat
