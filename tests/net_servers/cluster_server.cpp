/*
 * Plays a DX cluster over LineServer, which hands it each line a client sends. The first line is
 * taken as the call; unless a password is wanted it logs the client in, and only then do spots
 * reach it through SendToAll. The thread starts in the constructor and must be stopped in the
 * destructor, since it calls Greet and Line and uses the members here.
 */
#include "net_servers/cluster_server.h"

#include <cstdio>

namespace net_servers {

ClusterServer::ClusterServer() { StartServing(); }
ClusterServer::~ClusterServer() { Shutdown(); }

std::string ClusterServer::SpotLine(const std::string& spotter, double kilohertz, const std::string& call,
                                    const std::string& comment, const std::string& time,
                                    const std::string& spotterLocator) {
  char line[160];
  std::string head = "DX de " + spotter + ":";
  std::snprintf(line, sizeof line, "%-15s %10.1f  %-12s %-30.30s %sZ %s", head.c_str(), kilohertz, call.c_str(),
                comment.c_str(), time.c_str(), spotterLocator.c_str());
  // Without a locator the text ends in "2130Z ", and the loop cuts it to "2130Z" before the two
  // BELs and the line end.
  std::string text = line;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text + "\a\a\r\n";
}

void ClusterServer::Spot(const std::string& spotter, double kilohertz, const std::string& call,
                         const std::string& comment, const std::string& spotterLocator) {
  SendToAll(SpotLine(spotter, kilohertz, call, comment, UtcHourMinute(), spotterLocator));
}

std::vector<std::string> ClusterServer::Received() {
  std::lock_guard lock(mutex_);
  return received_;
}

void ClusterServer::SetWantsPassword(bool wants) {
  std::lock_guard lock(mutex_);
  wantsPassword_ = wants;
}

void ClusterServer::Greet(Client& client) {
  Send(client, "\r\nHello, this is TESTNODE in Testland\r\nrunning DXSpider V1.57\r\n\r\nlogin: ");
}

void ClusterServer::Line(Client& client, const std::string& line) {
  received_.push_back(line);
  if (client.call.empty()) {
    client.call = line;
    // Returning before loggedIn is set keeps spots from this client; its later lines are recorded
    // but not answered, except "bye".
    if (wantsPassword_) {
      Send(client, "password: ");
      return;
    }
    client.loggedIn = true;
    ++logins_;
    Send(client, "Hello " + line + ", this is TESTNODE in Testland\r\n" + line + " de TESTNODE 22-Dec-2026 " +
                     UtcHourMinute() + "Z dxspider >\r\n");
    return;
  }
  if (line == "bye") {
    Send(client, "73 de TESTNODE\r\n");
    // Read drops the client once Line returns, so the farewell is sent first.
    client.closing = true;
  }
}

}  // namespace net_servers
