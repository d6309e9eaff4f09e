#pragma once
// The chat on the command line:
//
//   --chat[=HOST[:PORT]]   the chat server (without a value the usual one,
//                          www.on4kst.info port 23000); port 23000 unless given
//   --chat-room=N          the room to join (2, 144/432 MHz, unless given)
//   --chat-auth=FILE       the login call (first line) and the password
//                          (second line); the file must be the owner's alone
//
// Without --chat there is no chat: no thread, nothing contacted.
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/host_port.h"

namespace chat {

inline constexpr std::string_view UsualServer = "www.on4kst.info";
inline constexpr int UsualPort = 23000;
inline constexpr int DefaultRoom = 2;
inline constexpr int HighestRoom = 20;

struct ChatOptions {
  bool enabled = false;
  platform::HostPort server;
  int room = DefaultRoom;
  std::string call;
  std::string password;  // never shown, logged or written
};

// Takes the chat's options out of args into options, leaving the others
// in rest. Reads the auth file at once. False with a message (which never
// holds the password) for a bad option or file.
bool ParseChatOptions(const std::vector<std::string>& args, ChatOptions& options, std::vector<std::string>& rest,
                      std::string& error);
std::string ChatOptionsHelp();
// The auth file's text: the call on the first line, the password on the
// second (LF or CR LF). False with the reason.
bool ParseChatAuth(std::string_view text, std::string& call, std::string& password, std::string& error);
// The room's name as the chat calls it ("144/432 MHz"), or "ROOM n".
std::string RoomName(int room);

// The options the command line gave; start-up starts the chat with them.
inline ChatOptions ConfiguredChat;

}  // namespace chat
