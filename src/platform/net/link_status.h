#pragma once
// What the foreground knows of a client's link (the chat's, the cluster's)
// and what it tells the operator of it: once when it is lost, or cannot be
// reached at first; once when it is back; once when the server refused the
// login. Each routine gives the notice to post, or nothing. Foreground only.
#include <optional>
#include <string>

namespace platform {

enum class LinkState { Off, Connecting, LoggedIn, Lost, Refused };

class LinkStatus {
 public:
  LinkState State() const { return state_; }
  // Why it is not logged in (the last failure).
  const std::string& Reason() const { return reason_; }

  void Starting() {
    *this = LinkStatus();
    state_ = LinkState::Connecting;
  }
  // name: "CHAT"; first: the notice of the first login, back: of a return.
  std::optional<std::string> LoggedIn(const std::string& first, const std::string& back);
  std::optional<std::string> Down(const std::string& name, const std::string& server, const std::string& reason);
  std::optional<std::string> Refused(const std::string& name, const std::string& reason);

 private:
  LinkState state_ = LinkState::Off;
  std::string reason_;
  bool told_ = false;   // the operator knows the link is down
  bool everIn_ = false;
};

}  // namespace platform
