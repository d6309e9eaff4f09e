/*
 * Logs in to a cluster by reacting to text and time, then turns spot lines into events. Whole
 * lines and unfinished ones both reach Prompted until the login is done, since a prompt may come
 * without a line end. state_ says how far the login is; a filled dropReason_ means the connection
 * is to end, and KeepConnection hands that reason to the link.
 */
#include "cluster/cluster_session.h"

#include "platform/net/outside_text.h"
#include "screen/text_helpers.h"

namespace cluster {
namespace {

// Trimmed and lower-cased so that "Login: " with its trailing blank still ends with "login:". Only
// A-Z is folded, whatever the locale.
std::string LowerClean(std::string_view text) {
  std::string lower = screen::Trimmed(platform::CleanOutsideText(text, 160));
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

ClusterSession::ClusterSession(std::string call, Report report, Now now)
    : call_(std::move(call)), report_(std::move(report)), now_(std::move(now)) {}

// Runs for each new connection, so nothing of the last one may remain; callSentAt_ can, as it is
// read only in CallSent, which sets it.
void ClusterSession::Connected(platform::LineWriter&) {
  state_ = State::Greeting;
  dropReason_.clear();
  connectedAt_ = now_();
}

void ClusterSession::Prompted(std::string_view text, platform::LineWriter& out) {
  std::string lower = LowerClean(text);
  // Leaving Greeting at once keeps the call from being sent twice when the same prompt comes first
  // as a partial line and then as a whole one.
  if (state_ == State::Greeting &&
      (lower.ends_with("login:") || lower.ends_with("call:") || lower.ends_with("callsign:"))) {
    state_ = State::CallSent;
    callSentAt_ = now_();
    out.SendLine(call_);
  } else if (state_ == State::CallSent && lower.ends_with("password:")) {
    Refuse("the cluster asks for a password");
  } else if (state_ == State::CallSent && lower.ends_with(">")) {
    LoggedIn();
  }
}

void ClusterSession::PartialLine(std::string_view text, platform::LineWriter& out) {
  if (state_ != State::In && dropReason_.empty()) Prompted(text, out);
}

void ClusterSession::LineReceived(std::string_view line, platform::LineWriter& out) {
  if (!dropReason_.empty()) return;
  std::optional<Spot> spot = ParseSpotLine(line);
  // A spot proves the login worked, so LoggedIn is reported first and the foreground gets the two
  // events in that order.
  if (spot && state_ == State::CallSent) LoggedIn();
  if (spot && state_ == State::In) {
    // A spot outside the log's bands is dropped here, but has still served as proof of the login.
    if (spot->band != 0) report_({ClusterEvent::Kind::NewSpot, {}, {}, std::move(*spot)});
    return;
  }
  if (state_ == State::CallSent && LowerClean(line).find("invalid") != std::string::npos) {
    Refuse("the cluster refused the call " + call_);
    return;
  }
  if (state_ != State::In) Prompted(line, out);
}

void ClusterSession::LoggedIn() {
  state_ = State::In;
  report_({ClusterEvent::Kind::LoggedIn, {}, {}, {}});
}

void ClusterSession::Refuse(std::string reason) {
  state_ = State::Refused;
  // Copied before the move below empties reason.
  dropReason_ = reason;
  report_({ClusterEvent::Kind::Refused, std::move(reason), {}, {}});
}

ClusterSession::Clock::time_point ClusterSession::NextTick() const {
  if (!dropReason_.empty()) return Clock::time_point::max();
  switch (state_) {
    case State::Greeting: return connectedAt_ + LoginPatience;
    case State::CallSent: return callSentAt_ + LoginSettles;
    default: return Clock::time_point::max();
  }
}

// With the call sent at 12 s, NextTick gives 17 s and this logs in then if nothing was refused. A
// missing prompt leaves the state at Greeting, not Refused, so the link may reconnect.
bool ClusterSession::Tick(platform::LineWriter&, std::string& reason) {
  Clock::time_point now = now_();
  if (state_ == State::Greeting && now >= connectedAt_ + LoginPatience) {
    reason = dropReason_ = "no login prompt from the cluster";
    return false;
  }
  if (state_ == State::CallSent && now >= callSentAt_ + LoginSettles) LoggedIn();
  return true;
}

bool ClusterSession::KeepConnection(std::string& reason) const {
  if (dropReason_.empty()) return true;
  reason = dropReason_;
  return false;
}

void ClusterSession::Disconnected(const std::string& reason) {
  // Refuse has already reported the end; a Lost event would follow it as if the link had merely
  // dropped.
  if (state_ == State::Refused) return;
  report_({ClusterEvent::Kind::Lost, reason, {}, {}});
}

void ClusterSession::ConnectFailed(const std::string& reason, std::chrono::milliseconds nextTry) {
  report_({ClusterEvent::Kind::Unreachable, reason, nextTry, {}});
}

void ClusterSession::Goodbye(platform::LineWriter& out) {
  if (state_ == State::In) out.SendLine("bye");
}

}  // namespace cluster
