#pragma once
// A chat server for the tests that speaks the chat's telnet protocol as the
// real one does: "Login:" and "Password:" prompts without a line end, the
// room menu and its "Your choice :" prompt, the prompt line after each
// command ("2130Z SM5ABC 144/432 MHz chat>"), /sh us with one row per user
// ("(CALL)" while away), messages to the room and /CQ CALL text to one user
// (seen by everyone as "(CALL) text"), and what a test wants besides.
#include <map>
#include <string>
#include <vector>

#include "net_servers/line_server.h"

namespace net_servers {

struct ChatMember {
  std::string call, locator, name;
  bool away = false;
};

class ChatServer final : public LineServer {
 public:
  ChatServer();
  ~ChatServer() override;

  // A login the server takes.
  void AddAccount(const std::string& call, const std::string& password, const std::string& name);
  // Users of the room besides those logged in (the list /sh us gives).
  void AddMember(ChatMember member);
  void AddMembers(int count);  // count made-up users with locators
  // A message to the room from a user ("to" empty) or to one user.
  void Say(const std::string& call, const std::string& name, const std::string& text, const std::string& to = "");
  // Every line a client sent, in order, and the lines of a login.
  std::vector<std::string> Received();
  std::vector<std::string> ReceivedFrom(const std::string& call);
  int Logins() const { return logins_.load(); }
  int UserListsAsked() const { return lists_.load(); }
  // Answers no command with a prompt (a server that hangs after the login).
  void SetPromptless(bool promptless);

 private:
  enum State { WantCall = 0, WantPassword, WantRoom, InRoom };
  void Greet(Client& client) override;
  void Line(Client& client, const std::string& line) override;
  void Command(Client& client, const std::string& line);
  void Prompt(Client& client);
  std::string NameOf(const std::string& call);

  struct Account {
    std::string password, name;
  };
  std::map<std::string, Account> accounts_;
  std::vector<ChatMember> members_;
  std::vector<std::pair<std::string, std::string>> received_;  // call, line
  std::map<int, std::string> rooms_;  // the client's room by fd
  bool promptless_ = false;
  std::atomic<int> logins_{0};
  std::atomic<int> lists_{0};
};

}  // namespace net_servers
