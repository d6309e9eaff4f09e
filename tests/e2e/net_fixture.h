#pragma once
// The logger with the chat and the DX cluster of a command line, against
// the test servers (and with a rig where a test wants one). The servers
// outlive the program: it ends first (StationTest), and only then are the
// servers and the options of the command line gone.
#include <string>
#include <vector>

#include "chat/chat_options.h"
#include "cluster/cluster_options.h"
#include "e2e/station_fixture.h"
#include "net_servers/chat_server.h"
#include "net_servers/cluster_server.h"

namespace e2e {

inline constexpr const char* ChatPassword = "Pa55-w0rd!";

struct NetServers {
  NetServers() {
    chat.AddAccount("SM5ABC", ChatPassword, "Erik");
    chat.AddMember({"DL1ABC", "JO62QM", "Hans", false});
    chat.AddMember({"OK1XYZ", "JN79HK", "Pavel", true});
  }
  ~NetServers() {
    ::chat::ConfiguredChat = {};
    ::cluster::ConfiguredCluster = {};
  }
  net_servers::ChatServer chat;
  net_servers::ClusterServer cluster;
};

class NetTest : public NetServers, public StationTest {
 protected:
  void StartWithNet(bool withChat, bool withCluster, radio::RadioConfig config = {}) {
    if (withChat) {
      ::chat::ChatOptions& options = ::chat::ConfiguredChat;
      options.enabled = true;
      options.server = {"127.0.0.1", chat.Port()};
      options.room = 2;
      options.call = "SM5ABC";
      options.password = ChatPassword;
    }
    if (withCluster) {
      ::cluster::ConfiguredCluster.enabled = true;
      ::cluster::ConfiguredCluster.server = {"127.0.0.1", cluster.Port()};
    }
    StartWithStation(std::move(config));
  }

  // Whether any row of the screen shows the text (code page bytes).
  bool Shows(const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      if (Cells(1, row, 80).find(text) != std::string::npos) return true;
    }
    return false;
  }
  bool WaitForScreen(const std::string& text, int milliseconds = 10000) {
    return WaitUntil([&] { return Shows(text); }, milliseconds);
  }
  // The notice line shows one notice a key: harmless keys until each of
  // these was seen, in any order.
  bool KeysUntilNotices(std::vector<std::string> texts) {
    return WaitUntil([&] {
      std::string shown = Notice();
      std::erase_if(texts, [&](const std::string& text) { return shown.find(text) != std::string::npos; });
      if (texts.empty()) return true;
      Press(keys::Right);
      return false;
    });
  }
  bool KeysUntilNotice(const std::string& text) { return KeysUntilNotices({text}); }
  // A row of a window over the whole screen: its interior, 78 columns.
  std::string WindowRow(int row) { return Cells(2, row + 1, 78); }
};

}  // namespace e2e
