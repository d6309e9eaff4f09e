#pragma once
// What the foreground knows of the DX cluster: the link's state and the
// spots of the log's bands. The cluster's thread reaches it only through
// the events it posts (cluster_client.h), applied here between keys. The
// operator hears once when the link is lost and once when it is back.
// Foreground only.
#include <cstdint>
#include <string>
#include <vector>

#include "cluster/cluster_session.h"
#include "cluster/spot_list.h"
#include "platform/net/link_status.h"

namespace cluster {

using platform::LinkState;

struct ClusterView {
  platform::LinkStatus link;  // the state, and why it is not logged in
  std::string server;
  std::string call;
  SpotList spots;
  uint64_t generation = 0;  // grows with every change (the band map redraws)
  std::size_t dropped = 0;  // spots the foreground never saw (a flood)
};

const ClusterView& View();
ClusterView& WindowView();
void ResetView();
void ViewStarting(const std::string& server, const std::string& call);
void ApplyEvents(std::vector<ClusterEvent>& events, std::size_t dropped);

}  // namespace cluster
