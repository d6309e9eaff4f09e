#pragma once
// The chat's protocol, on the link's thread (platform/net/line_link.h).
// It answers the login prompts, joins the room, keeps asking for the user
// list, and reports what it learns as events; it knows nothing of sockets
// or of the screen.
//
//   greeting --"Login:"--> call sent --"Password:"--> password sent --"Your choice :"--> room sent
//   room sent --"HHMMZ CALL ROOM chat>"--> logged in: /set qra LOC, then /sh us (again every 3 min)
//   any --"Wrong password" / "Unknown user"--> refused: the connection ends, never tried again
//   not logged in 30 s after connecting --> dropped, tried again after the backoff
//
// One command of ours at a time waits for the prompt that ends its answer;
// the rows of the user list come between /sh us and that prompt. The
// operator's messages wait behind an unanswered command.
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "chat/chat_lines.h"
#include "platform/net/line_link.h"

namespace chat {

// The most users and queued lines kept.
inline constexpr std::size_t UserLimit = 20000;

struct ChatSettings {
  std::string call;      // the login, a call sign
  std::string password;  // sent once, at the prompt; never shown or kept elsewhere
  int room = 2;
  std::string contestCall;  // the contest's own call: messages naming it are for us too
  std::string ownLocator;   // set as the chat's QRA when it is a full locator
  bool ownPosition = false; // ownLatitude and ownLongitude hold the station's position
  double ownLatitude = 0, ownLongitude = 0;
};

// What the session tells the foreground.
struct ChatEvent {
  enum class Kind { LoggedIn, Lost, Unreachable, Refused, Message, Users, NotSent };
  Kind kind = Kind::Message;
  std::string reason;                   // Lost, Unreachable, Refused, NotSent
  std::chrono::milliseconds nextTry{0};  // Unreachable: when it is tried again
  ChatMessage message;                  // Message
  std::vector<ChatUser> users;          // Users: the whole list, in the server's order
};

class ChatSession final : public platform::LineSession {
 public:
  using Report = std::function<void(ChatEvent event)>;
  using Now = std::function<Clock::time_point()>;
  static constexpr std::chrono::seconds LoginPatience{30};
  static constexpr std::chrono::seconds UserListInterval{180};
  static constexpr std::chrono::seconds AnswerPatience{60};
  static constexpr std::size_t QueueLimit = 16;

  ChatSession(ChatSettings settings, Report report, Now now = Clock::now);

  void Connected(platform::LineWriter& out) override;
  void LineReceived(std::string_view line, platform::LineWriter& out) override;
  void PartialLine(std::string_view text, platform::LineWriter& out) override;
  Clock::time_point NextTick() const override;
  bool Tick(platform::LineWriter& out, std::string& reason) override;
  bool KeepConnection(std::string& reason) const override;
  bool Established() const override { return state_ == State::LoggedIn; }
  bool WantsToReconnect() const override { return state_ != State::Refused; }
  void Disconnected(const std::string& reason) override;
  void ConnectFailed(const std::string& reason, std::chrono::milliseconds nextTry) override;
  void Goodbye(platform::LineWriter& out) override;

  // A line the operator typed: a message to the room, "/CQ CALL text" to
  // one user, or another command of the chat. Printable ASCII only.
  void Send(const std::string& text, platform::LineWriter& out);

 private:
  enum class State { Greeting, CallSent, PasswordSent, RoomSent, LoggedIn, Refused };
  enum class Command { None, SetLocator, ShowUsers, Operator };

  void Prompted(std::string_view text, platform::LineWriter& out);
  void Issue(Command command, const std::string& line, platform::LineWriter& out);
  void CommandAnswered(platform::LineWriter& out);
  void SendNext(platform::LineWriter& out);
  void ServerText(std::string_view line);

  ChatSettings settings_;
  Report report_;
  Now now_;
  State state_ = State::Greeting;
  std::string dropReason_;
  Clock::time_point connectedAt_{};
  Command waiting_ = Command::None;
  Clock::time_point waitingSince_{};
  Clock::time_point nextUserList_ = Clock::time_point::max();
  std::deque<std::pair<Command, std::string>> queue_;
  std::vector<ChatUser> collecting_;
};

}  // namespace chat
