#pragma once
// The DX cluster beside the logger. With --cluster a thread of its own
// ("cluster") holds the connection and runs the session
// (cluster_session.h); the spots it passes on reach the view
// (cluster_view.h) through an inbox, between keys. Without --cluster there
// is none of it.
#include <chrono>
#include <string>

#include "cluster/cluster_options.h"

namespace cluster {

// Starts the thread; call is the contest's own (a call sign).
void Start(const ClusterOptions& options, const std::string& call);
// Ends it: nothing it posts afterwards is applied. Waits at most wait and
// joins it when it ended; true when no thread of the cluster runs.
bool Stop(std::chrono::milliseconds wait);
bool ThreadJoined();
// Started and not stopped.
bool Started();

}  // namespace cluster
