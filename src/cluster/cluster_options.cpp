/*
 * Takes the cluster's option out of the command line and leaves the other arguments in rest, in
 * their order.
 */
#include "cluster/cluster_options.h"

namespace cluster {

bool ParseClusterOptions(const std::vector<std::string>& args, ClusterOptions& options,
                         std::vector<std::string>& rest, std::string& error) {
  for (const std::string& arg : args) {
    if (arg.rfind("--cluster=", 0) == 0) {
      // 10 is the length of "--cluster=", so the parser sees only HOST[:PORT].
      if (!platform::ParseHostPort(std::string_view(arg).substr(10), UsualPort, options.server, error)) {
        error = "--cluster: " + error;
        return false;
      }
      options.enabled = true;
    } else if (arg == "--cluster") {
      // The bare option is an error here rather than an unknown argument passed on in rest.
      error = "--cluster needs the cluster's address: --cluster=HOST[:PORT]";
      return false;
    } else {
      rest.push_back(arg);
    }
  }
  return true;
}

std::string ClusterOptionsHelp() {
  return "  --cluster=HOST[:PORT]  spots of the log's bands from the DX cluster at HOST\n"
         "                         (telnet, port 7300); the login is the contest's call\n";
}

}  // namespace cluster
