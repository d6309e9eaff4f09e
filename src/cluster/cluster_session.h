#pragma once
// The DX cluster's telnet protocol, on the link's thread: it answers the
// login prompt with our call and passes on every spot of a band of the
// log. It knows nothing of sockets or of the screen.
//
//   greeting --"login:" / "call:"--> call sent --a prompt ">", a spot, or 5 s in peace--> in
//   call sent --"password:" / "invalid"--> refused: the connection ends, never tried again
//   no login prompt 30 s after connecting --> dropped, tried again after the backoff
#include <chrono>
#include <functional>
#include <string>

#include "cluster/spot_line.h"
#include "platform/net/line_link.h"

namespace cluster {

struct ClusterEvent {
  enum class Kind { LoggedIn, Lost, Unreachable, Refused, NewSpot };
  Kind kind = Kind::NewSpot;
  std::string reason;
  std::chrono::milliseconds nextTry{0};
  Spot spot;
};

class ClusterSession final : public platform::LineSession {
 public:
  using Report = std::function<void(ClusterEvent event)>;
  using Now = std::function<Clock::time_point()>;
  static constexpr std::chrono::seconds LoginPatience{30};
  static constexpr std::chrono::seconds LoginSettles{5};

  // call: the contest's own, a call sign.
  ClusterSession(std::string call, Report report, Now now = Clock::now);

  void Connected(platform::LineWriter& out) override;
  void LineReceived(std::string_view line, platform::LineWriter& out) override;
  void PartialLine(std::string_view text, platform::LineWriter& out) override;
  Clock::time_point NextTick() const override;
  bool Tick(platform::LineWriter& out, std::string& reason) override;
  bool KeepConnection(std::string& reason) const override;
  bool Established() const override { return state_ == State::In; }
  bool WantsToReconnect() const override { return state_ != State::Refused; }
  void Disconnected(const std::string& reason) override;
  void ConnectFailed(const std::string& reason, std::chrono::milliseconds nextTry) override;
  void Goodbye(platform::LineWriter& out) override;

 private:
  enum class State { Greeting, CallSent, In, Refused };
  void Prompted(std::string_view text, platform::LineWriter& out);
  void LoggedIn();
  void Refuse(std::string reason);

  std::string call_;
  Report report_;
  Now now_;
  State state_ = State::Greeting;
  std::string dropReason_;
  Clock::time_point connectedAt_{}, callSentAt_{};
};

}  // namespace cluster
