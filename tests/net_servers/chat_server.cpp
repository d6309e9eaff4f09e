#include "net_servers/chat_server.h"

#include <cstdio>

namespace net_servers {
namespace {

const char* const RoomNames[] = {"", "50/70 MHz", "144/432 MHz", "Microwave", "EME/JT65"};

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

ChatServer::ChatServer() { StartServing(); }
ChatServer::~ChatServer() { Shutdown(); }

void ChatServer::AddAccount(const std::string& call, const std::string& password, const std::string& name) {
  std::lock_guard lock(mutex_);
  accounts_[Upper(call)] = {password, name};
}

void ChatServer::AddMember(ChatMember member) {
  std::lock_guard lock(mutex_);
  members_.push_back(std::move(member));
}

void ChatServer::AddMembers(int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) {
    char call[16], locator[8];
    std::snprintf(call, sizeof call, "DL%d%c%c%c", i % 10, 'A' + i / 676 % 26, 'A' + i / 26 % 26, 'A' + i % 26);
    std::snprintf(locator, sizeof locator, "J%c%d%d%c%c", 'N' + i % 3, i / 7 % 10, i / 3 % 10, 'A' + i % 24,
                  'A' + i / 24 % 24);
    members_.push_back({call, locator, "Op" + std::to_string(i), i % 17 == 0});
  }
}

void ChatServer::SetPromptless(bool promptless) {
  std::lock_guard lock(mutex_);
  promptless_ = promptless;
}

std::vector<std::string> ChatServer::Received() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  for (const auto& [call, line] : received_) lines.push_back(line);
  return lines;
}

std::vector<std::string> ChatServer::ReceivedFrom(const std::string& call) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  for (const auto& [from, line] : received_) {
    if (from == call) lines.push_back(line);
  }
  return lines;
}

std::string ChatServer::NameOf(const std::string& call) {
  auto found = accounts_.find(call);
  return found == accounts_.end() ? "" : found->second.name;
}

void ChatServer::Greet(Client& client) {
  Send(client, "\r\nON4KST-style chat server for tests\r\n\r\nLogin: ");
  client.state = WantCall;
}

void ChatServer::Prompt(Client& client) {
  if (promptless_) return;
  Send(client, UtcHourMinute() + "Z " + client.call + " " + rooms_[client.fd] + " chat>\r\n");
}

void ChatServer::Say(const std::string& call, const std::string& name, const std::string& text, const std::string& to) {
  std::string line = UtcHourMinute() + "Z " + call + " " + name + "> " + (to.empty() ? "" : "(" + to + ") ") + text + "\r\n";
  SendToAll(line);
}

void ChatServer::Line(Client& client, const std::string& line) {
  received_.emplace_back(client.call, line);
  switch (client.state) {
    case WantCall:
      client.call = Upper(line);
      client.state = WantPassword;
      Send(client, "Password: ");
      return;
    case WantPassword: {
      auto account = accounts_.find(client.call);
      if (account == accounts_.end()) {
        Send(client, "Unknown user\r\n");
        client.closing = true;
      } else if (account->second.password != line) {
        Send(client, "Wrong password!\r\n");
        client.closing = true;
      } else {
        Send(client, "\r\nChoose a chat room:\r\n");
        for (int room = 1; room <= 4; ++room) Send(client, "  " + std::to_string(room) + " - " + RoomNames[room] + "\r\n");
        Send(client, "Your choice           : ");
        client.state = WantRoom;
      }
      return;
    }
    case WantRoom: {
      int room = std::atoi(line.c_str());
      rooms_[client.fd] = room >= 1 && room <= 4 ? RoomNames[room] : "Unknown";
      client.state = InRoom;
      client.loggedIn = true;
      ++logins_;
      Send(client, "Welcome " + client.call + " in the " + rooms_[client.fd] + " chat\r\n");
      Prompt(client);
      return;
    }
    default: Command(client, line); return;
  }
}

void ChatServer::Command(Client& client, const std::string& line) {
  std::string upper = Upper(line);
  if (upper.rfind("/SH US", 0) == 0) {
    ++lists_;
    std::string rows;
    auto row = [&rows](const std::string& call, const std::string& locator, const std::string& name, bool away) {
      std::string shown = away ? "(" + call + ")" : call;
      char text[96];
      std::snprintf(text, sizeof text, "%-12s %-7s %s\r\n", shown.c_str(), locator.c_str(), name.c_str());
      rows += text;
    };
    ForEachClient([&](Client& other) {
      if (other.loggedIn) row(other.call, "JO89XI", NameOf(other.call), false);
    });
    for (const ChatMember& member : members_) row(member.call, member.locator, member.name, member.away);
    Send(client, rows);
    Prompt(client);
  } else if (upper.rfind("/SET QRA ", 0) == 0) {
    Send(client, "Your QRA is now " + upper.substr(9) + "\r\n");
    Prompt(client);
  } else if (upper.rfind("/CQ ", 0) == 0) {
    std::string rest = line.substr(4);
    std::string to = Upper(rest.substr(0, rest.find(' ')));
    std::string text = rest.find(' ') == std::string::npos ? "" : rest.substr(rest.find(' ') + 1);
    Say(client.call, NameOf(client.call), text, to);
    Prompt(client);
  } else if (upper == "/QUIT") {
    Send(client, "Bye\r\n");
    client.closing = true;
  } else if (line.rfind("/", 0) == 0) {
    Send(client, "Unknown command\r\n");
    Prompt(client);
  } else {
    Say(client.call, NameOf(client.call), line);
  }
}

}  // namespace net_servers
