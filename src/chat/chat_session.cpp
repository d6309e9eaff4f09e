/*
 * Runs a chat login and the talk after it as a state machine, driven by the link's calls and
 * reporting through report_. A connection goes from Greeting by way of the login prompts to
 * LoggedIn, or ends in Refused. Once logged in, one command at a time is outstanding in waiting_,
 * because an answer is recognised only by the prompt that ends it; lines that must wait stand in
 * queue_. NextTick names the moment for Tick, which gives up a slow login or answer and asks for
 * the user list again.
 */
#include "chat/chat_session.h"

#include <cmath>

#include "locator/geometry.h"
#include "screen/text_helpers.h"

namespace chat {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool EndsWithPrompt(std::string_view lower, std::string_view word) {
  std::string trimmed = screen::Trimmed(lower);
  return trimmed.ends_with(word);
}

void Measure(ChatUser& user, const ChatSettings& settings) {
  // Without both positions km and azimuth keep their -1.
  if (!settings.ownPosition || user.locator.Empty()) return;
  double longitude = 0, latitude = 0;
  locator::LocatorToPosition(user.locator.View(), longitude, latitude);
  int16_t km = 0;
  double azimuth = 0;
  locator::ComputeQrb(settings.ownLatitude, latitude, settings.ownLongitude, longitude, km, azimuth);
  user.km = km;
  // An azimuth of 359.6 rounds to 360, which the remainder turns into 0, so north has one value.
  user.azimuth = static_cast<int16_t>(static_cast<int>(std::lround(azimuth)) % 360);
}

bool IsPrintableAscii(const std::string& text) {
  for (char c : text) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

}  // namespace

ChatSession::ChatSession(ChatSettings settings, Report report, Now now)
    : settings_(std::move(settings)), report_(std::move(report)), now_(std::move(now)) {}

void ChatSession::Connected(platform::LineWriter&) {
  // A new connection starts with nothing from the last one: an answer still awaited there would
  // never come, and no repeat of the user list is due until the first has been answered.
  state_ = State::Greeting;
  dropReason_.clear();
  connectedAt_ = now_();
  waiting_ = Command::None;
  nextUserList_ = Clock::time_point::max();
  queue_.clear();
  collecting_.clear();
}

void ChatSession::PartialLine(std::string_view text, platform::LineWriter& out) { Prompted(text, out); }

// The login's prompts end no line; the same answer is never given twice.
void ChatSession::Prompted(std::string_view text, platform::LineWriter& out) {
  std::string lower = Lower(CleanLine(text));
  if (state_ == State::Greeting && EndsWithPrompt(lower, "login:")) {
    state_ = State::CallSent;
    out.SendLine(settings_.call);
  } else if (state_ == State::CallSent && EndsWithPrompt(lower, "password:")) {
    state_ = State::PasswordSent;
    out.SendLine(settings_.password);
  } else if ((state_ == State::PasswordSent || state_ == State::CallSent) &&
             lower.find("your choice") != std::string::npos && EndsWithPrompt(lower, ":")) {
    // The menu is accepted straight after the call too, so a login that asks for no password still
    // reaches the room.
    state_ = State::RoomSent;
    out.SendLine(std::to_string(settings_.room));
  }
}

void ChatSession::LineReceived(std::string_view line, platform::LineWriter& out) {
  if (state_ == State::Refused || !dropReason_.empty()) return;
  if (state_ != State::LoggedIn) {
    std::string lower = Lower(CleanLine(line));
    if (lower.find("wrong password") != std::string::npos || lower.find("unknown user") != std::string::npos) {
      state_ = State::Refused;
      dropReason_ = lower.find("unknown") != std::string::npos ? "unknown user " + settings_.call
                                                               : "wrong password for " + settings_.call;
      report_({ChatEvent::Kind::Refused, dropReason_, {}, {}, {}});
      return;
    }
    if (IsPromptLine(line, settings_.call) && state_ != State::Greeting) {
      state_ = State::LoggedIn;
      report_({ChatEvent::Kind::LoggedIn, {}, {}, {}, {}});
      // SetLocator goes out at once and occupies waiting_, so the user list asked for below is
      // queued until its prompt. Without a full locator the list goes out directly.
      if (locator::IsFullLocator(settings_.ownLocator)) Issue(Command::SetLocator, "/set qra " + settings_.ownLocator, out);
      Issue(Command::ShowUsers, "/sh us", out);
      return;
    }
    Prompted(line, out);
    return;
  }
  // Messages can come in while an answer is awaited, so they are taken first and leave waiting_
  // alone.
  if (std::optional<ChatMessage> message = ParseMessageLine(line)) {
    // The field to is empty in a message for the room, so without the test for an empty
    // contestCall every such message would count as ours.
    message->forUs = message->to.View() == settings_.call || NamesCall(message->text, settings_.call) ||
                     (!settings_.contestCall.empty() &&
                      (message->to.View() == settings_.contestCall || NamesCall(message->text, settings_.contestCall)));
    ChatEvent event;
    event.kind = ChatEvent::Kind::Message;
    event.message = std::move(*message);
    report_(std::move(event));
    return;
  }
  if (IsPromptLine(line, settings_.call)) {
    CommandAnswered(out);
    return;
  }
  if (waiting_ == Command::ShowUsers) {
    // Headers and rows past UserLimit are dropped while the list comes in, not shown as server
    // text.
    if (std::optional<ChatUser> user = ParseUserRow(line); user && collecting_.size() < UserLimit) {
      Measure(*user, settings_);
      collecting_.push_back(*user);
    }
    return;
  }
  ServerText(line);
}

void ChatSession::ServerText(std::string_view line) {
  std::string text = screen::Trimmed(CleanLine(line));
  if (text.empty()) return;
  ChatEvent event;
  event.kind = ChatEvent::Kind::Message;
  event.message.fromServer = true;
  event.message.text = text.substr(0, TextLimit);
  report_(std::move(event));
}

void ChatSession::Issue(Command command, const std::string& line, platform::LineWriter& out) {
  if (waiting_ != Command::None) {
    if (queue_.size() < QueueLimit) queue_.emplace_back(command, line);
    return;
  }
  // Chat text, issued as Command::None, waits for no prompt, so several lines can go out in a row.
  if (command != Command::None) {
    waiting_ = command;
    waitingSince_ = now_();
    if (command == Command::ShowUsers) collecting_.clear();
  }
  out.SendLine(line);
}

void ChatSession::CommandAnswered(platform::LineWriter& out) {
  if (waiting_ == Command::ShowUsers) {
    ChatEvent event;
    event.kind = ChatEvent::Kind::Users;
    event.users = std::move(collecting_);
    collecting_.clear();
    report_(std::move(event));
    // Counted from the end of the answer, so a slow list does not run into the next request.
    nextUserList_ = now_() + UserListInterval;
  }
  waiting_ = Command::None;
  SendNext(out);
}

void ChatSession::SendNext(platform::LineWriter& out) {
  // With "hi", "/sh us" and "cu" queued by the operator, the first two go out and "cu" stays until
  // the prompt.
  while (waiting_ == Command::None && !queue_.empty()) {
    auto [command, line] = queue_.front();
    queue_.pop_front();
    Issue(command, line, out);
  }
}

void ChatSession::Send(const std::string& text, platform::LineWriter& out) {
  auto refuse = [this](std::string reason) { report_({ChatEvent::Kind::NotSent, std::move(reason), {}, {}, {}}); };
  if (state_ != State::LoggedIn) return refuse("not logged in to the chat yet");
  // A line break in the text would reach the chat as a second line, perhaps a command.
  if (text.empty() || !IsPrintableAscii(text)) return refuse("only plain letters, digits and signs go to the chat");
  std::string lower = Lower(text);
  if (lower.starts_with("/chat")) return refuse("the room is chosen with --chat-room");
  if (text.front() == '/') {
    Issue(Command::Operator, text, out);
  } else if (waiting_ != Command::None) {
    if (queue_.size() >= QueueLimit) return refuse("the chat answers nothing just now");
    queue_.emplace_back(Command::None, text);
  } else {
    // queue_ is empty whenever waiting_ is None, so sending directly overtakes nothing.
    out.SendLine(text);
  }
}

ChatSession::Clock::time_point ChatSession::NextTick() const {
  // These cases mirror the deadlines in Tick; one changed there has to change here as well.
  if (state_ == State::Refused || !dropReason_.empty()) return Clock::time_point::max();
  if (state_ != State::LoggedIn) return connectedAt_ + LoginPatience;
  if (waiting_ != Command::None) return waitingSince_ + AnswerPatience;
  return nextUserList_;
}

bool ChatSession::Tick(platform::LineWriter& out, std::string& reason) {
  Clock::time_point now = now_();
  if (state_ != State::LoggedIn) {
    if (now < connectedAt_ + LoginPatience) return true;
    reason = state_ == State::Greeting ? "no login prompt from the chat" : "the chat did not finish the login";
    // Makes LineReceived ignore what still comes, and KeepConnection say no.
    dropReason_ = reason;
    return false;
  }
  if (waiting_ != Command::None) {
    if (now < waitingSince_ + AnswerPatience) return true;
    // An answer that never ended: what came of it is dropped, and the
    // user list is asked for again at its time.
    waiting_ = Command::None;
    collecting_.clear();
    nextUserList_ = now + UserListInterval;
    SendNext(out);
    return true;
  }
  if (now >= nextUserList_) {
    // Keeps Tick from asking twice; the answer, or its timeout, sets the next time.
    nextUserList_ = Clock::time_point::max();
    Issue(Command::ShowUsers, "/sh us", out);
  }
  return true;
}

bool ChatSession::KeepConnection(std::string& reason) const {
  if (dropReason_.empty()) return true;
  reason = dropReason_;
  return false;
}

void ChatSession::Disconnected(const std::string& reason) {
  if (state_ == State::Refused) return;  // told already
  report_({ChatEvent::Kind::Lost, reason, {}, {}, {}});
}

void ChatSession::ConnectFailed(const std::string& reason, std::chrono::milliseconds nextTry) {
  report_({ChatEvent::Kind::Unreachable, reason, nextTry, {}, {}});
}

void ChatSession::Goodbye(platform::LineWriter& out) {
  // During the login the server would take "/quit" as the answer to its prompt.
  if (state_ == State::LoggedIn) out.SendLine("/quit");
}

}  // namespace chat
