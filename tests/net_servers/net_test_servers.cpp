// The chat and the cluster test servers as a program of their own, for the
// sessions of the real program in a terminal (net_session_tmux.sh):
//
//   zentclog_net_test_servers PORT_FILE
//
// writes "chat PORT" and "cluster PORT" to PORT_FILE once both listen, and
// then takes one command a line on its standard input until "quit" or its end:
//
//   account CALL PASSWORD NAME     member CALL LOCATOR NAME     members N
//   say CALL NAME TEXT             sayto TO CALL NAME TEXT
//   spot SPOTTER KHZ CALL COMMENT  chat-raw TEXT   cluster-raw TEXT  (\e is ESC, \a BEL)
//   kill-chat  restart-chat  kill-cluster  restart-cluster
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "net_servers/chat_server.h"
#include "net_servers/cluster_server.h"

namespace {

std::string Rest(std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  return rest;
}

std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'e' || text[i + 1] == 'a')) {
      out.push_back(text[++i] == 'e' ? '\x1b' : '\a');
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PORT_FILE\n", argv[0]);
    return 2;
  }
  net_servers::ChatServer chat;
  net_servers::ClusterServer cluster;
  if (!chat.Listening() || !cluster.Listening()) return 1;
  {
    std::ofstream ports(std::string(argv[1]) + ".tmp");
    ports << "chat " << chat.Port() << "\ncluster " << cluster.Port() << "\n";
  }
  std::rename((std::string(argv[1]) + ".tmp").c_str(), argv[1]);
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    std::string command, a, b, c;
    words >> command;
    if (command == "quit") break;
    if (command == "account") {
      words >> a >> b;
      chat.AddAccount(a, b, Rest(words));
    } else if (command == "member") {
      words >> a >> b;
      chat.AddMember({a, b, Rest(words), false});
    } else if (command == "members") {
      int count = 0;
      words >> count;
      chat.AddMembers(count);
    } else if (command == "say") {
      words >> a >> b;
      chat.Say(a, b, Rest(words));
    } else if (command == "sayto") {
      words >> c >> a >> b;
      chat.Say(a, b, Rest(words), c);
    } else if (command == "spot") {
      double kilohertz = 0;
      words >> a >> kilohertz >> b;
      cluster.Spot(a, kilohertz, b, Rest(words));
    } else if (command == "chat-raw") {
      chat.SendToAll(Unescaped(Rest(words)) + "\r\n");
    } else if (command == "cluster-raw") {
      cluster.SendToAll(Unescaped(Rest(words)) + "\r\n");
    } else if (command == "kill-chat") {
      chat.Kill();
    } else if (command == "restart-chat") {
      chat.Restart();
    } else if (command == "kill-cluster") {
      cluster.Kill();
    } else if (command == "restart-cluster") {
      cluster.Restart();
    }
  }
  return 0;
}
