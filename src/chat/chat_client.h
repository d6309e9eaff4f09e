#pragma once
// The chat beside the logger. With --chat a thread of its own ("chat")
// holds the connection and runs the session (chat_session.h); what it
// learns goes through an inbox to the view (chat_view.h), between keys.
// Without --chat there is none of it. The foreground never waits for the
// server: a line to send is only queued.
#include <chrono>
#include <string>

#include "chat/chat_options.h"

namespace chat {

// What the contest says of the own station, for the session.
struct OwnStation {
  std::string call;     // the contest's call
  std::string locator;  // a full locator, or anything else (then not told to the chat)
  bool position = false;
  double latitude = 0, longitude = 0;
};

// Starts the thread; the view shows "connecting" until it is in.
void Start(const ChatOptions& options, const OwnStation& own);
// Ends it: nothing it posts afterwards is applied. Waits at most wait and
// joins it when it ended; true when no thread of the chat runs.
bool Stop(std::chrono::milliseconds wait);
bool ThreadJoined();
// Started and not stopped.
bool Started();
// Foreground: a line the operator typed. False when it could not even be
// queued (not connected); the session tells of a line it refuses.
bool Send(const std::string& text);

}  // namespace chat
