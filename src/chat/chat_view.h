#pragma once
// What the foreground knows of the chat: the link's state, the users of the
// room and the last messages. The chat's thread reaches it only through the
// events it posts (chat_client.h), applied here between keys. Foreground
// only.
//
// The operator hears of the link once when it is lost and once when it is
// back, and of a message for us (to our call, or naming it) by a notice and
// a short tone while the chat window is closed - at most one such notice
// every few seconds, however many come.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "chat/chat_session.h"
#include "platform/net/link_status.h"

namespace chat {

inline constexpr std::size_t MessageLimit = 500;

using platform::LinkState;

struct ChatView {
  platform::LinkStatus link;  // the state, and why it is not logged in
  std::string server;    // HOST:PORT
  std::string room;      // the room's name
  std::string call;      // our login
  std::vector<ChatUser> users;       // the last list, in the server's order
  std::deque<ChatMessage> messages;  // the last MessageLimit, oldest first
  uint64_t generation = 0;           // grows with every change (a window redraws)
  uint64_t usersGeneration = 0;      // grows with every new user list
  bool windowOpen = false;           // the chat window shows it all: no notice, no tone
  std::string lastRefusal;           // a line the operator typed that was not sent, and why
  std::size_t dropped = 0;           // events the foreground never saw (a flood)
};

const ChatView& View();
// The chat window's own marks (windowOpen, lastRefusal).
ChatView& WindowView();
// Start-up values: off, nothing known.
void ResetView();
// Before the link starts.
void ViewStarting(const std::string& server, int room, const std::string& call);
// The events of the chat's thread, in the order they came.
void ApplyEvents(std::vector<ChatEvent>& events, std::size_t dropped);

}  // namespace chat
