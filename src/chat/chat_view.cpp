/*
 * Folds the chat session's events into one static state that the rest of the foreground reads.
 * ApplyEvents hands them in order to Apply, which updates the link, the users or the messages and
 * posts a notice where one is due. Nothing here locks, so readers and writers must share one
 * thread.
 */
#include "chat/chat_view.h"

#include "chat/chat_options.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "screen/speaker_and_keys.h"

namespace chat {
namespace {

// The least time between two notices of messages for us.
constexpr int64_t ForUsNoticeGapNanoseconds = 5'000'000'000;
// Half the minimum, so that now minus it cannot overflow: at now = 0 the difference is about
// 4.6e18, far over the gap, and the first message gets its notice.
constexpr int64_t Never = INT64_MIN / 2;
constexpr std::size_t NoticeWidth = 61;  // the notice line, columns 1-61

struct ViewState {
  ChatView view;
  int64_t lastForUsNotice = Never;
};

ViewState& State() {
  static ViewState state;
  return state;
}

void Notice(const std::optional<std::string>& text) {
  if (text) platform::PostNotice(*text);
}

void Message(ChatMessage message) {
  ChatView& view = State().view;
  if (message.forUs && !view.windowOpen) {
    int64_t now = platform::MonotonicNanoseconds();
    if (now - State().lastForUsNotice >= ForUsNoticeGapNanoseconds) {
      // Stamped only when a notice goes out, so a steady flow still gets through: messages at 0, 3
      // and 6 s give notices at 0 and 6.
      State().lastForUsNotice = now;
      // One line of the notice line; the window has the whole message.
      std::string notice = "CHAT " + message.call.Str() + ": " + message.text;
      // A notice of 70 bytes becomes its first 58 and three dots, 61 in all.
      platform::PostNotice(notice.size() > NoticeWidth ? notice.substr(0, NoticeWidth - 3) + "..." : notice);
      screen::Beep(1200, 80);
    }
  }
  // The message is moved only here, because the notice above still reads its call and text.
  view.messages.push_back(std::move(message));
  if (view.messages.size() > MessageLimit) view.messages.pop_front();
}

void Apply(ChatEvent& event) {
  ChatView& view = State().view;
  switch (event.kind) {
    case ChatEvent::Kind::LoggedIn:
      Notice(view.link.LoggedIn("CHAT: in " + view.room + " as " + view.call, "CHAT BACK: in " + view.room));
      break;
    case ChatEvent::Kind::Lost:
    case ChatEvent::Kind::Unreachable: Notice(view.link.Down("CHAT", view.server, event.reason)); break;
    case ChatEvent::Kind::Refused: Notice(view.link.Refused("CHAT", event.reason)); break;
    case ChatEvent::Kind::Message: Message(std::move(event.message)); break;
    case ChatEvent::Kind::Users:
      view.users = std::move(event.users);
      ++view.usersGeneration;
      break;
    case ChatEvent::Kind::NotSent:
      view.lastRefusal = "NOT SENT: " + event.reason;
      if (!view.windowOpen) platform::PostNotice("CHAT " + view.lastRefusal);
      break;
  }
}

}  // namespace

const ChatView& View() { return State().view; }
ChatView& WindowView() { return State().view; }

// Replaces the whole state, so windowOpen falls back to false and the notice gap starts afresh.
void ResetView() { State() = ViewState{}; }

void ViewStarting(const std::string& server, int room, const std::string& call) {
  ResetView();
  ChatView& view = State().view;
  view.link.Starting();
  view.server = server;
  view.room = RoomName(room);
  view.call = call;
}

void ApplyEvents(std::vector<ChatEvent>& events, std::size_t dropped) {
  ChatView& view = State().view;
  view.dropped += dropped;
  for (ChatEvent& event : events) Apply(event);
  ++view.generation;
}

}  // namespace chat
