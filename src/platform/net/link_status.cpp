/*
 * Tracks one link's state for the foreground and words its notices, with told_ letting a failure
 * be announced once until a login clears it.
 */
#include "platform/net/link_status.h"

namespace platform {

std::optional<std::string> LinkStatus::LoggedIn(const std::string& first, const std::string& back) {
  bool again = everIn_;
  state_ = LinkState::LoggedIn;
  reason_.clear();
  everIn_ = true;
  told_ = false;
  return again ? back : first;
}

std::optional<std::string> LinkStatus::Down(const std::string& name, const std::string& server,
                                            const std::string& reason) {
  bool wasIn = state_ == LinkState::LoggedIn;
  // Once Lost it stays Lost through failed retries, when wasIn is already false; a link that never
  // logged in goes to Connecting.
  state_ = wasIn || state_ == LinkState::Lost ? LinkState::Lost : LinkState::Connecting;
  reason_ = reason;
  if (told_) return std::nullopt;
  told_ = true;
  return (wasIn ? name + " LOST: " : name + ": no connection to " + server + ": ") + reason + "; trying again";
}

std::optional<std::string> LinkStatus::Refused(const std::string& name, const std::string& reason) {
  state_ = LinkState::Refused;
  reason_ = reason;
  return name + ": " + reason + "; not tried again";
}

}  // namespace platform
