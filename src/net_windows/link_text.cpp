/*
 * Turns the link's state into one line, adding the server while connecting and the reason after a
 * loss or refusal; the logged-in text is the caller's.
 */
#include "net_windows/link_text.h"

namespace net_windows {

std::string LinkText(const platform::LinkStatus& link, const std::string& server, const std::string& whenIn) {
  switch (link.State()) {
    case platform::LinkState::Off: return "NOT STARTED";
    case platform::LinkState::Connecting: return "CONNECTING TO " + server;
    case platform::LinkState::LoggedIn: return whenIn;
    case platform::LinkState::Lost: return "LOST: " + link.Reason() + "; trying again";
    case platform::LinkState::Refused: return "REFUSED: " + link.Reason();
  }
  return {};
}

}  // namespace net_windows
