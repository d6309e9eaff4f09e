/*
 * Keeps the foreground's one static view of the cluster and brings it up to date from batches of
 * events. Link events go through the link status, which decides whether there is a text to post;
 * spots go to the list. ViewStarting must come before the first batch, as it wipes the view.
 */
#include "cluster/cluster_view.h"

#include "platform/clock.h"
#include "platform/notices.h"

namespace cluster {
namespace {

ClusterView& TheView() {
  static ClusterView view;
  return view;
}

void Notice(const std::optional<std::string>& text) {
  if (text) platform::PostNotice(*text);
}

void Apply(ClusterEvent& event) {
  ClusterView& view = TheView();
  switch (event.kind) {
    case ClusterEvent::Kind::LoggedIn:
      Notice(view.link.LoggedIn("CLUSTER: in " + view.server + " as " + view.call, "CLUSTER BACK: " + view.server));
      break;
    case ClusterEvent::Kind::Lost:
    case ClusterEvent::Kind::Unreachable: Notice(view.link.Down("CLUSTER", view.server, event.reason)); break;
    case ClusterEvent::Kind::Refused: Notice(view.link.Refused("CLUSTER", event.reason)); break;
    // Stamped with the program's clock when applied, not with the time in the spot, so its age
    // counts from here.
    case ClusterEvent::Kind::NewSpot: view.spots.Add(std::move(event.spot), platform::ProgramUtcNanoseconds()); break;
  }
}

}  // namespace

const ClusterView& View() { return TheView(); }
ClusterView& WindowView() { return TheView(); }
void ResetView() { TheView() = ClusterView{}; }

void ViewStarting(const std::string& server, const std::string& call) {
  ResetView();
  TheView().link.Starting();
  TheView().server = server;
  TheView().call = call;
}

void ApplyEvents(std::vector<ClusterEvent>& events, std::size_t dropped) {
  ClusterView& view = TheView();
  view.dropped += dropped;
  for (ClusterEvent& event : events) Apply(event);
  // Grows once for a batch, however many events it holds.
  ++view.generation;
}

}  // namespace cluster
