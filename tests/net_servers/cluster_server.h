#pragma once
// A DX cluster for the tests that speaks the telnet protocol of DX Spider:
// a "login: " prompt without a line end, a greeting and the prompt line
// ("SM5ABC de TESTNODE 22-Dec-2026 1200Z dxspider >"), then the spots in
// the cluster's columns ("DX de DL1XYZ:    144300.0  OK1ABC  ...  2130Z
// JO62"), and "bye".
#include <atomic>
#include <string>
#include <vector>

#include "net_servers/line_server.h"

namespace net_servers {

class ClusterServer final : public LineServer {
 public:
  ClusterServer();
  ~ClusterServer() override;

  // The spot line as DX Spider sends it; to every client logged in.
  void Spot(const std::string& spotter, double kilohertz, const std::string& call, const std::string& comment,
            const std::string& spotterLocator = "");
  static std::string SpotLine(const std::string& spotter, double kilohertz, const std::string& call,
                              const std::string& comment, const std::string& time, const std::string& spotterLocator);
  std::vector<std::string> Received();
  int Logins() const { return logins_.load(); }
  // Asks for a password after the call (a cluster the logger cannot use).
  void SetWantsPassword(bool wants);

 private:
  void Greet(Client& client) override;
  void Line(Client& client, const std::string& line) override;

  std::vector<std::string> received_;
  bool wantsPassword_ = false;
  std::atomic<int> logins_{0};
};

}  // namespace net_servers
