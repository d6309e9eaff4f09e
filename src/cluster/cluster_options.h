#pragma once
// The DX cluster on the command line:
//
//   --cluster=HOST[:PORT]   the cluster's telnet address (port 7300 unless
//                           given); the login is the contest's own call
//
// Without it there is no cluster: no thread, nothing contacted.
#include <string>
#include <vector>

#include "platform/net/host_port.h"

namespace cluster {

inline constexpr int UsualPort = 7300;

struct ClusterOptions {
  bool enabled = false;
  platform::HostPort server;
};

bool ParseClusterOptions(const std::vector<std::string>& args, ClusterOptions& options,
                         std::vector<std::string>& rest, std::string& error);
std::string ClusterOptionsHelp();

// The options the command line gave; start-up starts the cluster with them.
inline ClusterOptions ConfiguredCluster;

}  // namespace cluster
