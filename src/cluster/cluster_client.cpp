#include "cluster/cluster_client.h"

#include "cluster/cluster_session.h"
#include "cluster/cluster_view.h"
#include "platform/net/reporting_link.h"

namespace cluster {
namespace {

// Items that may wait for the foreground before the oldest go.
constexpr std::size_t InboxLimit = 2000;

using ClusterLink = platform::ReportingLink<ClusterSession, ClusterEvent>;

// Never destroyed, so that the end of the program joins no thread by surprise.
ClusterLink& TheLink() {
  static ClusterLink* link = new ClusterLink;
  return *link;
}

}  // namespace

void Start(const ClusterOptions& options, const std::string& call) {
  (void)Stop(std::chrono::milliseconds(0));
  ViewStarting(options.server.Text(), call);
  platform::LineLinkSettings link;
  link.threadName = "cluster";
  link.host = options.server.host;
  link.port = options.server.port;
  TheLink().Start(std::move(link), InboxLimit, ApplyEvents, [&](ClusterLink::Report report) {
    return std::make_unique<ClusterSession>(call, std::move(report));
  });
}

bool Stop(std::chrono::milliseconds wait) { return TheLink().Stop(wait); }
bool ThreadJoined() { return TheLink().ThreadJoined(); }
bool Started() { return TheLink().Started(); }

}  // namespace cluster
