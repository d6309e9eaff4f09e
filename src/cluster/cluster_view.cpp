#include "cluster/cluster_view.h"

#include "platform/clock.h"
#include "platform/notices.h"

namespace cluster {
namespace {

struct ViewState {
  ClusterView view;
  bool told = false;
  bool everIn = false;
};

ViewState& State() {
  static ViewState state;
  return state;
}

void Apply(ClusterEvent& event) {
  ViewState& s = State();
  ClusterView& view = s.view;
  switch (event.kind) {
    case ClusterEvent::Kind::LoggedIn:
      view.state = LinkState::LoggedIn;
      view.reason.clear();
      platform::PostNotice(s.everIn ? "CLUSTER BACK: " + view.server : "CLUSTER: in " + view.server + " as " + view.call);
      s.everIn = true;
      s.told = false;
      break;
    case ClusterEvent::Kind::Lost:
    case ClusterEvent::Kind::Unreachable: {
      bool wasIn = view.state == LinkState::LoggedIn;
      view.state = wasIn || view.state == LinkState::Lost ? LinkState::Lost : LinkState::Connecting;
      view.reason = event.reason;
      if (!s.told) {
        platform::PostNotice((wasIn ? "CLUSTER LOST: " : "CLUSTER: no connection to " + view.server + ": ") +
                             event.reason + "; trying again");
        s.told = true;
      }
      break;
    }
    case ClusterEvent::Kind::Refused:
      view.state = LinkState::Refused;
      view.reason = event.reason;
      platform::PostNotice("CLUSTER: " + event.reason + "; not tried again");
      break;
    case ClusterEvent::Kind::NewSpot: view.spots.Add(std::move(event.spot), platform::ProgramUtcNanoseconds()); break;
  }
}

}  // namespace

const ClusterView& View() { return State().view; }
ClusterView& WindowView() { return State().view; }
void ResetView() { State() = ViewState{}; }

void ViewStarting(const std::string& server, const std::string& call) {
  ResetView();
  State().view.state = LinkState::Connecting;
  State().view.server = server;
  State().view.call = call;
}

void ApplyEvents(std::vector<ClusterEvent>& events, std::size_t dropped) {
  ClusterView& view = State().view;
  view.dropped += dropped;
  for (ClusterEvent& event : events) Apply(event);
  ++view.generation;
}

}  // namespace cluster
